# The clue bank's validator over data/clues; with the start-up file, every label must resolve.
# Pools whose responses written as names (where the bank writes a common noun) are still notes.
set(qx_form_notes CATEGORY,DCATEGORY,FCATEGORY)
if(TARGET cluecheck)
  set(qx_clue_args "${PROJECT_SOURCE_DIR}/data/clues")
  if(EXISTS "${PROJECT_SOURCE_DIR}/data/Quandrix.xml")
    list(APPEND qx_clue_args "${PROJECT_SOURCE_DIR}/data/Quandrix.xml")
  endif()
  add_test(NAME cluecheck COMMAND cluecheck --forms-as-notes ${qx_form_notes} ${qx_clue_args})
  set_tests_properties(cluecheck PROPERTIES LABELS unit TIMEOUT 60)
  # Each broken file in the fixtures must make the validator fail.
  file(GLOB qx_bad_clues CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/cluecheck_bad/*")
  foreach(d ${qx_bad_clues})
    if(IS_DIRECTORY "${d}")
      get_filename_component(n "${d}" NAME)
      add_test(NAME cluecheck_rejects_${n} COMMAND cluecheck "${d}")
      set_tests_properties(cluecheck_rejects_${n} PROPERTIES LABELS unit WILL_FAIL TRUE)
    endif()
  endforeach()
  add_test(NAME cluecheck_accepts_good COMMAND cluecheck "${CMAKE_CURRENT_LIST_DIR}/cluecheck_good")
  set_tests_properties(cluecheck_accepts_good PROPERTIES LABELS unit)
endif()
if(TARGET cluecheck)
  # A start-up file that lacks labels must make the validator fail.
  add_test(NAME cluecheck_rejects_partial_startup COMMAND cluecheck
           "${CMAKE_CURRENT_LIST_DIR}/cluecheck_good" "${CMAKE_CURRENT_LIST_DIR}/cluecheck_startup_partial.xml")
  set_tests_properties(cluecheck_rejects_partial_startup PROPERTIES LABELS unit WILL_FAIL TRUE)
endif()
if(TARGET cluecheck)
  # The start-up file the data build writes: every one of the 780 labels present and resolving to
  # its own clue file in the data folder. Skipped when the data has not been built.
  add_test(NAME cluecheck_startup COMMAND cluecheck --forms-as-notes ${qx_form_notes} "${QX_DATA_DIR}/data/clues"
           "${QX_DATA_DIR}/Quandrix.xml" --if-built)
  set_tests_properties(cluecheck_startup PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()
if(TARGET cluecheck)
  # In a pool listed after --forms-as-notes, a response written as a name is a note, not a breach.
  add_test(NAME cluecheck_forms_as_notes COMMAND cluecheck --forms-as-notes CATEGORY
           "${CMAKE_CURRENT_LIST_DIR}/cluecheck_bad/common_noun_as_name")
  set_tests_properties(cluecheck_forms_as_notes PROPERTIES LABELS unit)
endif()
