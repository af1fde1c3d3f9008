# The shipped data, checked the way the game relies on it (GUI description against the element
# records and the trigger table, texts and fonts, start-up labels, clue files, records data).
if(TARGET datacheck)
  add_test(NAME data_datacheck COMMAND datacheck "${QX_DATA_DIR}")
  # By default the slot classes come from the game's own slot list (GuiSlotList.h).
  set_tests_properties(data_datacheck PROPERTIES LABELS unit TIMEOUT 120
    PASS_REGULAR_EXPRESSION "slot table of the game's slot list \\([1-9][0-9]* entries\\).*; 0 problems")
  # The check names what a description gets wrong: a slot table the shipped one cannot meet.
  add_test(NAME data_datacheck_reports_mismatches
           COMMAND datacheck "${QX_DATA_DIR}" --slots "${CMAKE_CURRENT_LIST_DIR}/datacheck_bad_slots.txt")
  set_tests_properties(data_datacheck_reports_mismatches PROPERTIES LABELS unit TIMEOUT 120
    PASS_REGULAR_EXPRESSION "MAIN_MENU slot 4: <animation> where the game expects <board>.*MENU has no control named NO_SUCH_CONTROL.*MAIN_MENU slot 7: <button> where the game expects <timer>.*datacheck: .* 3 problems")
endif()
