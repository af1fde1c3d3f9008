# The data archive is packed again exactly when something it is made from is newer than it. Included
# by the tests' CMakeLists, this file registers the test; run with cmake -P, it is the test.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME data_archive_repacks_when_stale
           COMMAND ${CMAKE_COMMAND} "-DPACKER=$<TARGET_FILE:qx_packer>"
                   "-DSCRIPT=${PROJECT_SOURCE_DIR}/cmake/QxPackIfStale.cmake"
                   "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/archive_pack" -P "${CMAKE_CURRENT_LIST_FILE}")
  set_tests_properties(data_archive_repacks_when_stale PROPERTIES LABELS unit TIMEOUT 60)
  return()
endif()

# Runs the archive check on a small data folder and its start-up file: the first run packs, a run
# with nothing changed leaves the archive alone, and a changed art file, a changed start-up file or
# a missing archive each make it pack again. File times are set by hand, so no run waits on a clock.
foreach(v PACKER SCRIPT WORK)
  if(NOT ${v})
    message(FATAL_ERROR "archive_pack_run.cmake needs -D${v}=...")
  endif()
endforeach()

set(root "${WORK}/Data")
set(archive "${root}/Test.dma")
set(startup "${root}/Test.xml")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${root}/data/gui/tex")
# A copy of the packer, whose time the test may set without touching the build's own.
file(COPY "${PACKER}" DESTINATION "${WORK}")
get_filename_component(packer_name "${PACKER}" NAME)
set(PACKER "${WORK}/${packer_name}")
file(WRITE "${root}/data/gui/tex/a.png" "first art")
file(WRITE "${root}/data/gui/b.xml" "<gui/>")
file(WRITE "${startup}" "<startup dat_path=\"Test.dma\">
<group path=\"data/\">
  <file label=\"TEX_A\" path=\"gui/tex/a.png\"/>
  <file label=\"GUI\" path=\"gui/b.xml\"/>
</group>
</startup>
")

function(check)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DPACKER=${PACKER}" "-DSTARTUP=${startup}" "-DROOT=${root}"
                          "-DOUT=${archive}" "-DWATCH=${root}/data" -P "${SCRIPT}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the check failed (${rc}): ${out}${err}")
  endif()
endfunction()

# Every input at an old time and the archive at a later one: up to date.
function(age_all)
  file(GLOB_RECURSE members "${root}/data/*")
  execute_process(COMMAND touch -d "2020-01-01 00:00:00" ${members} "${startup}" "${PACKER}")
  execute_process(COMMAND touch -d "2022-01-01 00:00:00" "${archive}")
endfunction()

function(expect_packed what packed)
  file(TIMESTAMP "${archive}" year "%Y" UTC)
  if(packed AND year STREQUAL "2022")
    message(FATAL_ERROR "${what}: the archive was not packed again")
  elseif(NOT packed AND NOT year STREQUAL "2022")
    message(FATAL_ERROR "${what}: the archive was packed again though nothing changed")
  endif()
endfunction()

check()
if(NOT EXISTS "${archive}")
  message(FATAL_ERROR "the first run packed no archive")
endif()
file(READ "${archive}" bytes HEX)
string(HEX "first art" art_hex)
if(NOT bytes MATCHES "${art_hex}")
  message(FATAL_ERROR "the archive does not hold the art file")
endif()

age_all()
check()
expect_packed("nothing changed" FALSE)

age_all()
file(WRITE "${root}/data/gui/tex/a.png" "second art")
execute_process(COMMAND touch -d "2023-01-01 00:00:00" "${root}/data/gui/tex/a.png")
check()
expect_packed("an art file changed" TRUE)
file(READ "${archive}" bytes HEX)
string(HEX "second art" art_hex)
if(NOT bytes MATCHES "${art_hex}")
  message(FATAL_ERROR "the packed archive does not hold the changed art")
endif()

age_all()
execute_process(COMMAND touch -d "2023-01-01 00:00:00" "${startup}")
check()
expect_packed("the start-up file changed" TRUE)

file(REMOVE "${archive}")
check()
if(NOT EXISTS "${archive}")
  message(FATAL_ERROR "a missing archive was not packed again")
endif()
message(STATUS "the archive follows its inputs")
