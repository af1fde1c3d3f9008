# The avatar generator writes a fresh character folder and checks it through the character loaders;
# the start-up entries it writes for the textures match the committed data/characters/startup_labels.xml.
if(TARGET chargen)
  add_test(NAME characters_chargen_roundtrip
           COMMAND chargen "${CMAKE_BINARY_DIR}/tests/characters_chargen_out")
  set_tests_properties(characters_chargen_roundtrip PROPERTIES LABELS unit TIMEOUT 120
                       FIXTURES_SETUP characters_chargen_out)
  add_test(NAME characters_texture_labels_match
           COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol
                   "${CMAKE_BINARY_DIR}/tests/characters_chargen_out/textures/textures_group.xml"
                   "${PROJECT_SOURCE_DIR}/data/characters/startup_labels.xml")
  set_tests_properties(characters_texture_labels_match PROPERTIES LABELS unit
                       FIXTURES_REQUIRED characters_chargen_out)
endif()
