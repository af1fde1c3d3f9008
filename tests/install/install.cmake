# The install as a player's system does it: into a temporary DESTDIR, the installed tree made
# read-only, the installed program started under X with a fresh home; it must reach its first screen
# and keep its saves and log in the XDG folders. The desktop entry and the metainfo are validated.
if(TARGET quandrix AND QX_DATA)
  add_test(NAME install_run_read_only
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/install_run.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_COMMAND}")
  set_tests_properties(install_run_read_only PROPERTIES LABELS e2e TIMEOUT 300 RESOURCE_LOCK x_display)
endif()
