# Small helpers shared by the layer libraries, their tests and benchmarks.

# marvolen_add_library(<target> [QT] [DEPENDS <libs>...])
# A static library of every .cpp in the current folder; headers are included
# from src/ as "layer/File.h". QT libraries run moc and precompile the Qt
# Widgets headers.
function(marvolen_add_library target)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    # Header-only so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  if(MARVOLEN_WARNINGS_AS_ERRORS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ARG_QT)
    marvolen_use_qt(${target})
  endif()
endfunction()

# Qt targets: moc, and the Widgets headers precompiled once (shared by all).
# A precompiled header is only used with the optimisation it was made with,
# so test targets (compiled without optimisation) share a second one.
function(marvolen_use_qt target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PUBLIC Qt6::Widgets)
  set(pch marvolen_qt_pch)
  if(ARG_TEST)
    set(pch marvolen_qt_test_pch)
  endif()
  if(NOT TARGET ${pch})
    add_library(${pch} STATIC "${PROJECT_SOURCE_DIR}/cmake/qt_pch.cpp")
    target_link_libraries(${pch} PUBLIC Qt6::Widgets)
    target_precompile_headers(${pch} PRIVATE <QtWidgets> <QtGui> <QtCore>)
    if(ARG_TEST)
      marvolen_test_compile_options(${pch})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Test code is glue around the optimised libraries: compiling it without
# optimisation takes about half the time and leaves the libraries as
# shipped.
function(marvolen_test_compile_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(MARVOLEN_WARNINGS_AS_ERRORS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every test runs sealed off from the account that runs it, whichever way it
# is added: HOME and the XDG base folders point into the build folder
# (tests/home), so no test reads or writes the user's own settings, data or
# databases; each has a time limit, so a hang fails with the test's name;
# and each needs the fixture that makes that home and builds the reference
# EPSG database into its databases folder (test_home_setup). The test paths
# file names that folder, and the tests hand it to the code themselves.
set(MARVOLEN_TEST_HOME "${PROJECT_BINARY_DIR}/tests/home")
set(MARVOLEN_TEST_DATABASES "${MARVOLEN_TEST_HOME}/.local/share/ZELK/Databases")
# A slower build (sanitizers) may raise the limit in its own cache.
set(MARVOLEN_TEST_TIMEOUT 300 CACHE STRING "Time limit of every test, in seconds")
set(MARVOLEN_TEST_FIXTURE marvolen_test_home)

# The set_tests_properties arguments (after the test names) that seal a
# test, as CMake code: PROPERTIES ENVIRONMENT "..." TIMEOUT ... FIXTURES_REQUIRED
# "...". GUI tests also run on Qt's offscreen platform; ENVIRONMENT and
# FIXTURES add items of the test's own.
function(marvolen_sealed_test_properties out_var)
  cmake_parse_arguments(ARG "GUI;SETUP" "" "ENVIRONMENT;FIXTURES" ${ARGN})
  set(home "${MARVOLEN_TEST_HOME}")
  set(env
    "HOME=${home}"
    "XDG_CONFIG_HOME=${home}/.config"
    "XDG_DATA_HOME=${home}/.local/share"
    "XDG_STATE_HOME=${home}/.local/state"
    "XDG_CACHE_HOME=${home}/.cache"
    "XDG_RUNTIME_DIR=${home}/.runtime"
    "LC_ALL=C.UTF-8")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  list(APPEND env ${ARG_ENVIRONMENT})
  set(fixtures ${ARG_FIXTURES})
  if(NOT ARG_SETUP)
    list(APPEND fixtures ${MARVOLEN_TEST_FIXTURE})
  endif()
  set(code "PROPERTIES ENVIRONMENT [==[${env}]==] TIMEOUT ${MARVOLEN_TEST_TIMEOUT}")
  if(fixtures)
    string(APPEND code " FIXTURES_REQUIRED [==[${fixtures}]==]")
  endif()
  set(${out_var} "${code}" PARENT_SCOPE)
endfunction()

# marvolen_seal_tests(<test>... [GUI] [ENVIRONMENT <var=value>...] [FIXTURES <fixture>...])
# Seals tests added with add_test in the current folder (their ENVIRONMENT,
# TIMEOUT and FIXTURES_REQUIRED are set here; pass the test's own in
# ENVIRONMENT and FIXTURES).
function(marvolen_seal_tests)
  cmake_parse_arguments(ARG "GUI" "" "ENVIRONMENT;FIXTURES" ${ARGN})
  set(gui)
  if(ARG_GUI)
    set(gui GUI)
  endif()
  marvolen_sealed_test_properties(props ${gui} ENVIRONMENT ${ARG_ENVIRONMENT} FIXTURES ${ARG_FIXTURES})
  cmake_language(EVAL CODE "set_tests_properties(${ARG_UNPARSED_ARGUMENTS} ${props})")
endfunction()

# marvolen_seal_discovered_tests(<target> [GUI] [ENVIRONMENT ...] [FIXTURES ...])
# The same for the tests gtest_discover_tests(<target> ... TEST_LIST
# <target>_TESTS) finds: they are known only when ctest reads the folder, so
# a file it includes after theirs seals them.
function(marvolen_seal_discovered_tests target)
  marvolen_sealed_test_properties(props ${ARGN})
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sealed.cmake")
  file(WRITE "${file}" "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} ${props})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# marvolen_add_test_home()
# The fixture every test needs: test_home_setup makes the tests' home and
# builds (or keeps, when current) the reference EPSG database in it.
# every_test_is_sealed checks that no test escapes the sealing.
function(marvolen_add_test_home)
  add_test(NAME test_home_setup
    COMMAND "${CMAKE_COMMAND}" "-DHOME=${MARVOLEN_TEST_HOME}" "-DDATABASES=${MARVOLEN_TEST_DATABASES}"
            "-DREFDB_TOOL=$<TARGET_FILE:marvolen_refdb>" -P "${PROJECT_SOURCE_DIR}/cmake/MarvolenTestHome.cmake")
  marvolen_sealed_test_properties(props SETUP)
  cmake_language(EVAL CODE "set_tests_properties(test_home_setup ${props})")
  set_tests_properties(test_home_setup PROPERTIES FIXTURES_SETUP ${MARVOLEN_TEST_FIXTURE})
  find_program(MARVOLEN_PYTHON_FOR_SEALING python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(MARVOLEN_PYTHON_FOR_SEALING)
    add_test(NAME every_test_is_sealed
      COMMAND "${MARVOLEN_PYTHON_FOR_SEALING}" "${PROJECT_SOURCE_DIR}/tests/support/check_sealed.py"
              "${CMAKE_CTEST_COMMAND}" "${PROJECT_BINARY_DIR}" "${MARVOLEN_TEST_HOME}" ${MARVOLEN_TEST_TIMEOUT})
    marvolen_seal_tests(every_test_is_sealed)
  endif()
endfunction()

# marvolen_add_test(<target> [DEPENDS <libs>...] [GUI] [SEPARATE <files>...])
# One GoogleTest binary of every .cpp in the current folder, its cases
# registered with ctest. GUI tests run on Qt's offscreen platform. The files
# are compiled in batches; SEPARATE names files whose file-scope names clash
# with their neighbours', compiled on their own.
function(marvolen_add_test target)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS;SEPARATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  marvolen_test_compile_options(${target})
  # The test files of a folder share most of their headers: compiling them
  # in batches parses those once per batch.
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${MARVOLEN_UNITY_TESTS}
    UNITY_BUILD_BATCH_SIZE 8)
  foreach(file IN LISTS ARG_SEPARATE)
    set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/${file}"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  # Shared test helpers are included as "support/X.h".
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  if(ARG_GUI)
    # GUI tests bring their own main, which creates the QApplication.
    marvolen_use_qt(${target} TEST)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  # The discovered tests are sealed off like every other test: the include
  # file below runs after the one that adds them.
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${target}_TESTS)
  set(seal_args)
  if(ARG_GUI)
    set(seal_args GUI)
  endif()
  marvolen_seal_discovered_tests(${target} ${seal_args})
  # The set-up of the tests' home runs the reference-database tool.
  add_dependencies(${target} marvolen_refdb)
endfunction()

# Paths that differ between clones reach the tests at run time through this
# file (tests/support/TestPaths.h), not as compile definitions: a compiled
# test then holds no absolute path and ccache reuses it in another clone.
function(marvolen_write_test_paths)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/marvolen-test-paths.txt" CONTENT
"test-data=${PROJECT_SOURCE_DIR}/tests/data
refdb-tool=${PROJECT_BINARY_DIR}/bin/marvolen_refdb
run-preplot-tool=${PROJECT_BINARY_DIR}/bin/marvolen_run_preplot
px11map-tool=${PROJECT_BINARY_DIR}/bin/marvolen_px11map
px11check-tool=${PROJECT_BINARY_DIR}/bin/marvolen_px11check
refdb-scratch=${PROJECT_BINARY_DIR}/tests/tools/refdb/scratch
reference-databases=${MARVOLEN_TEST_DATABASES}
")
endfunction()

# marvolen_add_benchmark(<target> [DEPENDS <libs>...])
function(marvolen_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
