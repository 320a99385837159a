# Run by the test test_home_setup, before every other test: makes the
# tests' own home in the build folder and builds the reference EPSG database
# into its databases folder (a current one is kept, so this is quick after
# the first run).
#   cmake -DHOME=<folder> -DDATABASES=<folder> -DREFDB_TOOL=<marvolen_refdb> -P MarvolenTestHome.cmake
foreach(var HOME DATABASES REFDB_TOOL)
  if(NOT ${var})
    message(FATAL_ERROR "MarvolenTestHome.cmake: ${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY "${HOME}/.config" "${HOME}/.local/share" "${HOME}/.local/state" "${HOME}/.cache"
     "${HOME}/.runtime" "${DATABASES}/EPSG")
# Qt wants the runtime folder to be the user's alone.
file(CHMOD "${HOME}/.runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${REFDB_TOOL}" --if-outdated --output "${DATABASES}/EPSG/epsg.db"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the reference EPSG database could not be built in ${DATABASES} (exit code ${result})")
endif()
