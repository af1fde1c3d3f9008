# Data-build helpers: run the data tools (font baker, texture helper, model-archive writer, archive
# packer, start-up file check) as custom commands. Each function adds one add_custom_command whose
# OUTPUT the caller lists in its own add_custom_target(... DEPENDS ...). See tools/README.md.
include_guard(GLOBAL)

# Directory part of a path, created before the command runs.
function(_qx_out_dir out path)
  get_filename_component(dir "${path}" DIRECTORY)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# qx_bake_font(NAME <font name> TEXTURE <texture label> PNG <out.png> XML <out.xml>
#              [FACE sans|sans-bold|condensed|condensed-bold|serif|serif-bold|mono|<ttf>]
#              [HEIGHT <px>] [SIZE <units>] [COLOR RRGGBB[AA]] [OUTLINE <px>] [OUTLINE_COLOR C]
#              [SHADOW dx,dy] [SHADOW_COLOR C] [MARGIN <px>] [TRACKING <px>] [CHARS latin1|ascii|<chars>])
function(qx_bake_font)
  cmake_parse_arguments(F "" "NAME;TEXTURE;PNG;XML;FACE;HEIGHT;SIZE;COLOR;OUTLINE;OUTLINE_COLOR;SHADOW;SHADOW_COLOR;MARGIN;TRACKING;CHARS" "" ${ARGN})
  if(NOT F_NAME OR NOT F_TEXTURE OR NOT F_PNG OR NOT F_XML)
    message(FATAL_ERROR "qx_bake_font needs NAME, TEXTURE, PNG and XML")
  endif()
  set(args --name "${F_NAME}" --texture "${F_TEXTURE}" --png "${F_PNG}" --xml "${F_XML}")
  foreach(opt FACE HEIGHT SIZE COLOR OUTLINE OUTLINE_COLOR SHADOW SHADOW_COLOR MARGIN TRACKING CHARS)
    if(DEFINED F_${opt})
      string(TOLOWER "${opt}" flag)
      string(REPLACE "_" "-" flag "${flag}")
      list(APPEND args "--${flag}" "${F_${opt}}")
    endif()
  endforeach()
  _qx_out_dir(d1 "${F_PNG}")
  _qx_out_dir(d2 "${F_XML}")
  add_custom_command(OUTPUT "${F_PNG}" "${F_XML}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${d1}" "${d2}"
    COMMAND qx_fontbake ${args}
    DEPENDS qx_fontbake
    COMMENT "Baking font ${F_NAME}" VERBATIM)
endfunction()

# qx_make_texture(OUTPUT <out.png> RECIPE <recipe file> [ANY_SIZE] [DEPENDS files...])
function(qx_make_texture)
  cmake_parse_arguments(T "ANY_SIZE" "OUTPUT;RECIPE" "DEPENDS" ${ARGN})
  if(NOT T_OUTPUT OR NOT T_RECIPE)
    message(FATAL_ERROR "qx_make_texture needs OUTPUT and RECIPE")
  endif()
  set(any)
  if(T_ANY_SIZE)
    set(any --any-size)
  endif()
  _qx_out_dir(d "${T_OUTPUT}")
  add_custom_command(OUTPUT "${T_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${d}"
    COMMAND qx_texkit make ${any} "${T_OUTPUT}" "${T_RECIPE}"
    DEPENDS qx_texkit "${T_RECIPE}" ${T_DEPENDS}
    COMMENT "Making texture ${T_OUTPUT}" VERBATIM)
endfunction()

# qx_convert_png(OUTPUT <out.png> INPUT <in.png> [RGB]): any PNG to 8-bit RGBA (or RGB).
function(qx_convert_png)
  cmake_parse_arguments(C "RGB" "OUTPUT;INPUT" "" ${ARGN})
  set(rgb)
  if(C_RGB)
    set(rgb --rgb)
  endif()
  _qx_out_dir(d "${C_OUTPUT}")
  add_custom_command(OUTPUT "${C_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${d}"
    COMMAND qx_texkit convert "${C_INPUT}" "${C_OUTPUT}" ${rgb}
    DEPENDS qx_texkit "${C_INPUT}"
    COMMENT "Converting ${C_INPUT}" VERBATIM)
endfunction()

# qx_build_models(OUTPUT <out archive> SOURCES <a.qxm> [b.qxm...]): one model archive from text
# descriptions (all their models in one archive).
function(qx_build_models)
  cmake_parse_arguments(M "" "OUTPUT" "SOURCES" ${ARGN})
  if(NOT M_OUTPUT OR NOT M_SOURCES)
    message(FATAL_ERROR "qx_build_models needs OUTPUT and SOURCES")
  endif()
  _qx_out_dir(d "${M_OUTPUT}")
  add_custom_command(OUTPUT "${M_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${d}"
    COMMAND qx_modelkit_cmd build "${M_OUTPUT}" ${M_SOURCES}
    DEPENDS qx_modelkit_cmd ${M_SOURCES}
    COMMENT "Building model archive ${M_OUTPUT}" VERBATIM)
endfunction()

# qx_pack_archive(TARGET <target> OUTPUT <archive> STARTUP <Quandrix.xml>
#                 ROOT <folder the paths are relative to> [WATCH <folders...>] [STANDARD] [SKIP_MISSING]
#                 [DEPENDS outputs...]): every file of the start-up file as a stored member named by its
# full path; marked "DM.A" unless STANDARD. The target runs on every build and packs again only
# when the archive is older than the start-up file, the packer or any file under the WATCH folders,
# so it never falls behind art that another data target rebuilt.
function(qx_pack_archive)
  cmake_parse_arguments(P "STANDARD;SKIP_MISSING" "TARGET;OUTPUT;STARTUP;ROOT" "WATCH;DEPENDS" ${ARGN})
  if(NOT P_TARGET OR NOT P_OUTPUT OR NOT P_STARTUP OR NOT P_ROOT)
    message(FATAL_ERROR "qx_pack_archive needs TARGET, OUTPUT, STARTUP and ROOT")
  endif()
  set(flags)
  if(P_STANDARD)
    list(APPEND flags --standard)
  endif()
  if(P_SKIP_MISSING)
    list(APPEND flags --skip-missing)
  endif()
  string(REPLACE ";" "\\;" watch "${P_WATCH}")
  string(REPLACE ";" "\\;" flags "${flags}")
  add_custom_target(${P_TARGET}
    COMMAND ${CMAKE_COMMAND} "-DPACKER=$<TARGET_FILE:qx_packer>" "-DSTARTUP=${P_STARTUP}" "-DROOT=${P_ROOT}"
            "-DOUT=${P_OUTPUT}" "-DWATCH=${watch}" "-DFLAGS=${flags}" -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QxPackIfStale.cmake"
    BYPRODUCTS "${P_OUTPUT}"
    DEPENDS ${P_DEPENDS}
    COMMENT "Checking the data archive ${P_OUTPUT}" VERBATIM)
  add_dependencies(${P_TARGET} qx_packer)
endfunction()

# qx_check_startup(STAMP <stamp file> STARTUP <Quandrix.xml> [ROOT <folder>] [REQUIRE labels...]
#                  [DEPENDS outputs...]): fails the build when the start-up file has problems.
function(qx_check_startup)
  cmake_parse_arguments(S "" "STAMP;STARTUP;ROOT" "REQUIRE;DEPENDS" ${ARGN})
  if(NOT S_STAMP OR NOT S_STARTUP)
    message(FATAL_ERROR "qx_check_startup needs STAMP and STARTUP")
  endif()
  set(args "${S_STARTUP}")
  if(S_ROOT)
    list(APPEND args --root "${S_ROOT}")
  endif()
  foreach(l ${S_REQUIRE})
    list(APPEND args --require "${l}")
  endforeach()
  add_custom_command(OUTPUT "${S_STAMP}"
    COMMAND qx_startupcheck ${args} --stamp "${S_STAMP}"
    DEPENDS qx_startupcheck "${S_STARTUP}" ${S_DEPENDS}
    COMMENT "Checking start-up file ${S_STARTUP}" VERBATIM)
endfunction()
