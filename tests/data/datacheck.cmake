# The shipped data, checked the way the game relies on it (GUI description against the element
# records and the trigger table, texts and fonts, start-up labels, clue files, records data).
if(TARGET datacheck)
  add_test(NAME data_datacheck COMMAND datacheck "${QX_DATA_DIR}")
  set_tests_properties(data_datacheck PROPERTIES LABELS unit TIMEOUT 120)
endif()
