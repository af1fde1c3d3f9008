# The GUI description's generator (data/gui/make_gui.py): a copy of its sources is accepted as it is,
# and with a mistyped trigger, an unknown texture and a control of the wrong class planted it fails
# and names all three.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME data_make_gui_strict
           COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/make_gui_strict.py" "${PROJECT_SOURCE_DIR}"
                   "${CMAKE_CURRENT_BINARY_DIR}/make_gui_strict")
  set_tests_properties(data_make_gui_strict PROPERTIES LABELS unit TIMEOUT 120)
endif()
# Unit tests that load the built description need the data build to have written it.
foreach(t game_test_game_triggers game_test_calendar_real_gui game_test_gameplay_show_gui game_test_gameplay_gui
          game_test_menu_realgui sound_test_sound_data)
  if(TARGET ${t} AND TARGET qx_data_gui)
    add_dependencies(${t} qx_data_gui)
  endif()
endforeach()
