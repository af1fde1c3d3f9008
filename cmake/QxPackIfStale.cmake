# Packs the data archive again when it is missing or older than anything it is made from: the
# start-up file, the packer, or any file under the watched folders (the data build's outputs). Run
# on every build (cmake -P), so the archive always holds the art the loose files hold, whichever
# data target changed them.
#   -DPACKER=<qx_packer> -DSTARTUP=<Quandrix.xml> -DROOT=<folder> -DOUT=<archive>
#   -DWATCH=<folder;...> [-DFLAGS=<packer flags;...>]
foreach(v PACKER STARTUP ROOT OUT)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "QxPackIfStale.cmake needs -D${v}=...")
  endif()
endforeach()

set(stale_reason)
if(NOT EXISTS "${OUT}")
  set(stale_reason "no archive yet")
else()
  set(inputs "${STARTUP}" "${PACKER}")
  foreach(dir ${WATCH})
    file(GLOB_RECURSE found LIST_DIRECTORIES false "${dir}/*")
    list(APPEND inputs ${found})
  endforeach()
  foreach(f ${inputs})
    # IS_NEWER_THAN is also true for an equal time, so a change in the archive's own second counts.
    if(EXISTS "${f}" AND "${f}" IS_NEWER_THAN "${OUT}")
      set(stale_reason "${f} changed")
      break()
    endif()
  endforeach()
endif()

if(stale_reason)
  message(STATUS "Packing data archive ${OUT} (${stale_reason})")
  get_filename_component(out_dir "${OUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${out_dir}")
  execute_process(COMMAND "${PACKER}" pack --startup "${STARTUP}" --root "${ROOT}" --out "${OUT}" ${FLAGS}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "Packing ${OUT} failed (${rc})")
  endif()
endif()
