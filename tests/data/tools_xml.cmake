# The data tools over texts that end inside a UTF-8 sequence: each reports the XML error and fails,
# without reading past the text (the address sanitizer build would stop on such a read).
if(TARGET cluecheck)
  add_test(NAME tools_xml_cut_clue COMMAND cluecheck "${CMAKE_CURRENT_LIST_DIR}/cluecheck_bad/cut_utf8")
  set_tests_properties(tools_xml_cut_clue PROPERTIES LABELS unit PASS_REGULAR_EXPRESSION "XML error"
                       FAIL_REGULAR_EXPRESSION "Sanitizer")
  add_test(NAME tools_xml_cut_clue_startup COMMAND cluecheck "${CMAKE_CURRENT_LIST_DIR}/cluecheck_good"
           "${CMAKE_CURRENT_LIST_DIR}/xml_cut/startup.xml")
  set_tests_properties(tools_xml_cut_clue_startup PROPERTIES LABELS unit PASS_REGULAR_EXPRESSION
                       "startup.xml: cannot be parsed" FAIL_REGULAR_EXPRESSION "Sanitizer")
endif()
if(TARGET qx_startupcheck)
  add_test(NAME tools_xml_cut_startupcheck COMMAND qx_startupcheck "${CMAKE_CURRENT_LIST_DIR}/xml_cut/startup.xml")
  set_tests_properties(tools_xml_cut_startupcheck PROPERTIES LABELS unit PASS_REGULAR_EXPRESSION
                       "startup.xml\\([0-9]+,[0-9]+\\)" FAIL_REGULAR_EXPRESSION "Sanitizer")
endif()
if(TARGET qx_packer)
  add_test(NAME tools_xml_cut_packer COMMAND qx_packer pack --startup "${CMAKE_CURRENT_LIST_DIR}/xml_cut/startup.xml"
           --out "${CMAKE_CURRENT_BINARY_DIR}/xml_cut.dma")
  set_tests_properties(tools_xml_cut_packer PROPERTIES LABELS unit PASS_REGULAR_EXPRESSION
                       "startup.xml\\([0-9]+,[0-9]+\\)" FAIL_REGULAR_EXPRESSION "Sanitizer")
endif()
if(TARGET aigen)
  add_test(NAME tools_xml_cut_aigen COMMAND aigen --check-highscores "${QX_DATA_DIR}/Quandrix.ai"
           "${CMAKE_CURRENT_LIST_DIR}/xml_cut/highscores.xml")
  set_tests_properties(tools_xml_cut_aigen PROPERTIES LABELS unit PASS_REGULAR_EXPRESSION "cannot load"
                       FAIL_REGULAR_EXPRESSION "Sanitizer")
endif()
