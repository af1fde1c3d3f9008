# The sound tests write their Ogg Vorbis fixtures with the synthesiser's encoder.
if(TARGET qx_testsupport_sound)
  pkg_check_modules(QX_TEST_VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
  target_sources(qx_testsupport_sound PRIVATE "${PROJECT_SOURCE_DIR}/tools/synth/OggWriter.cpp")
  target_link_libraries(qx_testsupport_sound PUBLIC PkgConfig::VORBISENC PkgConfig::QX_TEST_VORBIS)
endif()
# The movie tests make their movies with the FFmpeg libraries.
if(TARGET qx_testsupport_sound)
  target_link_libraries(qx_testsupport_sound PUBLIC PkgConfig::FFMPEG)
endif()
# The program starts without the FFmpeg libraries: they are loaded when a movie is first opened.
if(TARGET quandrix)
  add_test(NAME sound_program_loads_ffmpeg_on_demand
           COMMAND sh -c "! readelf -d \"$1\" | grep -E 'NEEDED.*(libavformat|libavcodec|libswresample|libavutil)'"
                   sh $<TARGET_FILE:quandrix>)
  set_tests_properties(sound_program_loads_ffmpeg_on_demand PROPERTIES LABELS unit)
endif()
