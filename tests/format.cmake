# The tree's one code style (.clang-format) and #pragma once in every header.
find_program(QX_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(QX_CLANG_FORMAT)
  add_test(NAME format_check
           COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DCLANG_FORMAT=${QX_CLANG_FORMAT}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake)
  set_tests_properties(format_check PROPERTIES LABELS unit TIMEOUT 120)
else()
  message(FATAL_ERROR "clang-format is needed for the format check (scripts/deps installs it)")
endif()
