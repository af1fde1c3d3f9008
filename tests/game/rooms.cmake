# The game's rooms are layered: a file may include its own room and the rooms below it, never one
# above (core < save < profile < ui < ui/controls < play < ui/screens/ingame, ui/screens/menu <
# ui/screens/debug < app).
add_test(NAME game_rooms_layering
         COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${PROJECT_SOURCE_DIR}/src/game
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckGameRooms.cmake)
set_tests_properties(game_rooms_layering PROPERTIES LABELS unit TIMEOUT 60)
