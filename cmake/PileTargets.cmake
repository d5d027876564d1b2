# Helpers that turn a source folder into a target: every folder owns its files by globbing,
# so adding a source or a test file needs no edit of a CMakeLists.

# pile_sources(<var> <dir>...): the .cpp files below the given folders (not recursive).
function(pile_sources var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB part CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND found ${part})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# pile_library(<name> <STATIC|SHARED> <dir>...): a library of the folders' sources; a folder
# that holds no source yet still gives a target, so the layers above always link.
function(pile_library name kind)
  pile_sources(srcs ${ARGN})
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\nnamespace { [[maybe_unused]] int ${name}_empty = 0; }\n")
    set(srcs ${stub})
  endif()
  add_library(${name} ${kind} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# pile_test(<name> <dir> <libraries>...): one GoogleTest binary of the folder's test files.
function(pile_test name dir)
  pile_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  add_dependencies(pile_tests ${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test bodies themselves need little optimisation (the code under test keeps the release
  # flags); -Og compiles them about a quarter faster than -O1.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-Og>)
  if(PILE_TEST_PER_PROCESS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  else()
    # One process per test binary: under the sanitizers a process start costs more than most tests.
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()
