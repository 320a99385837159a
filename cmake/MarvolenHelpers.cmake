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
  # The test scripts keep only the first item of a list-valued property, so
  # each property here holds one value. GUI tests run on Qt's offscreen
  # platform. A test that writes the settings file without choosing its own
  # folder writes it into the build folder, never into the user's own.
  set(props ENVIRONMENT "LC_ALL=C.UTF-8")
  if(ARG_GUI)
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  list(APPEND props ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=set:${PROJECT_BINARY_DIR}/tests/config")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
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
