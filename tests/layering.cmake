# The code is layered: subsystems (platform < engine < characters, sound < game) and, inside the game,
# its rooms (core < save < profile < ui < ui/controls < play < ui/screens/ingame, ui/screens/menu <
# ui/screens/debug < app). A file may include its own layer and the ones below it, never one above.
add_test(NAME subsystems_layering
         COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${PROJECT_SOURCE_DIR}/src
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckSubsystems.cmake)
add_test(NAME game_rooms_layering
         COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${PROJECT_SOURCE_DIR}/src/game
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckGameRooms.cmake)
set_tests_properties(subsystems_layering game_rooms_layering PROPERTIES LABELS unit TIMEOUT 60)
