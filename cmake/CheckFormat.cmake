# Run as a script (cmake -DROOT=... -DCLANG_FORMAT=... -P CheckFormat.cmake): every C and C++ source of
# the tree is formatted as .clang-format says, and every header but the X-macro lists (*List.h, meant
# to be included more than once) starts its guard with #pragma once.
file(GLOB_RECURSE sources
     "${ROOT}/src/*.cpp" "${ROOT}/src/*.h" "${ROOT}/src/*.c" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
     "${ROOT}/tools/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/bench/*.cpp" "${ROOT}/bench/*.h"
     "${ROOT}/fuzz/*.cpp" "${ROOT}/fuzz/*.h")
set(problems 0)
foreach(f ${sources})
  if(f MATCHES "\\.h$" AND NOT f MATCHES "List\\.h$")
    file(STRINGS "${f}" pragma REGEX "^#pragma once")
    if(NOT pragma)
      message("${f}: no #pragma once")
      math(EXPR problems "${problems} + 1")
    endif()
  endif()
endforeach()
list(LENGTH sources n)
# Checked in batches: one command line for every file would be too long.
set(batch)
set(i 0)
foreach(f ${sources})
  list(APPEND batch "${f}")
  math(EXPR i "${i} + 1")
  list(LENGTH batch blen)
  if(blen EQUAL 40 OR i EQUAL n)
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${batch}
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message("${err}")
      math(EXPR problems "${problems} + 1")
    endif()
    set(batch)
  endif()
endforeach()
if(problems GREATER 0)
  message(FATAL_ERROR "format check: ${problems} problems (run scripts/format to format the tree)")
endif()
message("format check: ${n} files formatted")
