# Helpers shared by the subsystem, tool, test and benchmark folders.

# qx_subsystem(NAME DEPS...): one library from every .cpp under src/NAME (main/ excluded),
# created only when the folder has sources. Lower subsystems never link higher ones.
function(qx_subsystem name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${name}/*.c")
  list(FILTER srcs EXCLUDE REGEX "/src/${name}/main/")
  if(NOT srcs)
    return()
  endif()
  add_library(quandrix_${name} STATIC ${srcs})
  target_include_directories(quandrix_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  set(deps)
  foreach(d ${ARGN})
    if(TARGET ${d} OR d MATCHES "::" OR d MATCHES "^-")
      list(APPEND deps ${d})
    elseif(d MATCHES "^quandrix_")
      # a lower subsystem that has no code yet
    else()
      list(APPEND deps ${d})
    endif()
  endforeach()
  target_link_libraries(quandrix_${name} PUBLIC ${deps})
  target_compile_definitions(quandrix_${name} PUBLIC
    QX_DATA_FOLDER_NAME="${QX_DATA_FOLDER_NAME}")
  if(QX_DEBUG_OUTPUT)
    target_compile_definitions(quandrix_${name} PUBLIC QX_DEBUG_OUTPUT=1)
  endif()
endfunction()

# The subsystem libraries that exist, lowest first.
function(qx_existing_libs out)
  set(libs)
  foreach(n platform engine characters sound game)
    if(TARGET quandrix_${n})
      list(APPEND libs quandrix_${n})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
