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
  add_library(${name} ${kind})
  pile_batched_sources(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Test files compile in batches: each batch is one generated source that includes a few test files,
# so the test framework's and the project's headers are read once per batch instead of once per file
# (about half the compile time of the test binaries). A batch includes its files by paths relative
# to its own folder, so that another clone of the sources in another folder compiles the same text
# and finds it in the compiler cache. 1 compiles every test file on its own.
set(PILE_TEST_BATCH 8 CACHE STRING "Test files compiled together in one source (1: each on its own)")

# pile_batched_sources(<target> <sources>...): adds the sources to the target in batches of
# PILE_TEST_BATCH; the files themselves stay listed (not compiled) for editors.
function(pile_batched_sources target)
  if(PILE_TEST_BATCH LESS_EQUAL 1)
    target_sources(${target} PRIVATE ${ARGN})
    return()
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/batches/${target})
  set(batch 0)
  set(count 0)
  set(content)
  set(generated)
  list(LENGTH ARGN left)
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${folder} ${src})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    if(count EQUAL PILE_TEST_BATCH OR left EQUAL 0)
      # Rewritten only when its list changes, so that a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${folder}/batch${batch}.cpp CONTENT "${content}" @ONLY)
      list(APPEND generated ${folder}/batch${batch}.cpp)
      math(EXPR batch "${batch} + 1")
      set(count 0)
      set(content)
    endif()
  endforeach()
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${generated} ${ARGN})
  # A test fixture in a file's anonymous namespace is private to the file, as meant; g++ takes an
  # included file for a header and would warn of every test derived from such a fixture.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# pile_test(<name> <dir> <libraries>...): one GoogleTest binary of the folder's test files.
function(pile_test name dir)
  pile_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name})
  pile_batched_sources(${name} ${srcs})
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
