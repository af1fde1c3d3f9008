# Checks of the sanitizer build's own runtime settings; they only mean something in that build.
if(QX_SANITIZE)
  add_library(qx_test_dyntls MODULE "${CMAKE_CURRENT_LIST_DIR}/DynamicTlsLib.cpp")
  add_executable(sanitizer_dynamic_tls_probe "${CMAKE_CURRENT_LIST_DIR}/dynamic_tls_probe.cpp")
  target_link_libraries(sanitizer_dynamic_tls_probe PRIVATE GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(sanitizer_dynamic_tls_probe PRIVATE QX_DYNTLS_LIB="$<TARGET_FILE:qx_test_dyntls>")
  add_dependencies(sanitizer_dynamic_tls_probe qx_test_dyntls)
  gtest_discover_tests(sanitizer_dynamic_tls_probe DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES LABELS unit TIMEOUT 300)
endif()
