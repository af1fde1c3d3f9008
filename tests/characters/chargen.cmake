# The avatar generator writes a fresh character folder and checks it through the character loaders.
if(TARGET chargen)
  add_test(NAME characters_chargen_roundtrip
           COMMAND chargen "${CMAKE_BINARY_DIR}/tests/characters_chargen_out")
  set_tests_properties(characters_chargen_roundtrip PROPERTIES LABELS unit TIMEOUT 120)
endif()
