# The shipped computer-player file passes the game's reader with every record kept (six at least).
if(TARGET aigen)
  add_test(NAME game_aigen_check COMMAND aigen --check "${QX_DATA_DIR}/Quandrix.ai" 6)
  set_tests_properties(game_aigen_check PROPERTIES LABELS unit TIMEOUT 60)
endif()
# The shipped default high scores: four tables of ten, each naming a computer player of that file.
if(TARGET aigen)
  add_test(NAME game_aigen_highscores
           COMMAND aigen --check-highscores "${QX_DATA_DIR}/Quandrix.ai" "${QX_DATA_DIR}/data/game/highscores.xml")
  set_tests_properties(game_aigen_highscores PROPERTIES LABELS unit TIMEOUT 60)
endif()
