# Resource tests that use the data tools' libraries, and runs of the tools over fixtures.
if(TARGET engine_test_model_archive)
  target_link_libraries(engine_test_model_archive PRIVATE qx_modelkit)
endif()
if(TARGET engine_test_model_draw_xvfb)
  target_link_libraries(engine_test_model_draw_xvfb PRIVATE qx_modelkit)
endif()
