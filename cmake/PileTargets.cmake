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

# Sources compile in batches: each batch is one generated source that includes a few of a target's
# files, so the standard library's, the test framework's, wxWidgets' and the project's headers are read
# once per batch instead of once per file (about half the compile time). A batch includes its files by
# paths relative to its own folder, so that another clone of the sources in another folder compiles the
# same text and finds it in the compiler cache. 1 compiles every file on its own.
#
# Files of one batch share one translation unit: what a file declares at file scope is seen by the
# files after it. Names private to a file (anonymous namespace, static) must therefore differ within
# a target, which the compiler enforces where two are alike. A file that opens a namespace to the
# rest of the file (a "using" at the start of a line) would open it to the files after it too, where
# an unqualified call could quietly find another overload; such a file is the last of its batch.
set(PILE_BATCH 8 CACHE STRING "Source files compiled together in one source (1: each on its own)")

# pile_batched_sources(<target> [TESTS] <sources>...): adds the sources to the target in batches of
# PILE_BATCH; the files themselves stay listed (not compiled) for editors. TESTS: test files, whose
# batches keep the files in their order (a test that found another overload would fail or be seen).
function(pile_batched_sources target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "TESTS" "" "")
  set(sources ${ARG_UNPARSED_ARGUMENTS})
  if(PILE_BATCH LESS_EQUAL 1)
    target_sources(${target} PRIVATE ${sources})
    return()
  endif()
  set(plain)
  set(opening)
  foreach(src IN LISTS sources)
    # A using-directive, or a using-declaration of what is not a class (C...) or an enumeration (E...).
    set(usings)
    if(NOT ARG_TESTS)
      file(STRINGS ${src} usings REGEX "^using (namespace [A-Za-z_:]+|[A-Za-z_:]*::([^CE:][A-Za-z_]*|[CE][a-z_][A-Za-z_]*));")
    endif()
    if(usings)
      list(APPEND opening ${src})
    else()
      list(APPEND plain ${src})
    endif()
  endforeach()
  # As many batches as the sources need, and at least one per opening file.
  list(LENGTH sources total)
  list(LENGTH opening opening_count)
  math(EXPR batches "(${total} + ${PILE_BATCH} - 1) / ${PILE_BATCH}")
  if(batches LESS opening_count)
    set(batches ${opening_count})
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/batches/${target})
  set(generated)
  math(EXPR last "${batches} - 1")
  list(LENGTH plain plain_count)
  foreach(batch RANGE ${last})
    # The plain files spread evenly over the batches, in order; then the batch's opening file.
    math(EXPR from "${plain_count} * ${batch} / ${batches}")
    math(EXPR to "${plain_count} * (${batch} + 1) / ${batches}")
    set(content)
    set(i ${from})
    while(i LESS to)
      list(GET plain ${i} src)
      file(RELATIVE_PATH rel ${folder} ${src})
      string(APPEND content "#include \"${rel}\"\n")
      math(EXPR i "${i} + 1")
    endwhile()
    if(batch LESS opening_count)
      list(GET opening ${batch} src)
      file(RELATIVE_PATH rel ${folder} ${src})
      string(APPEND content "#include \"${rel}\"\n")
    endif()
    # Rewritten only when its list changes, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${folder}/batch${batch}.cpp CONTENT "${content}" @ONLY)
    list(APPEND generated ${folder}/batch${batch}.cpp)
  endforeach()
  # Batches of an earlier, longer list go, so that the folder shows what is compiled.
  file(GLOB stale ${folder}/batch*.cpp)
  list(REMOVE_ITEM stale ${generated})
  if(stale)
    file(REMOVE ${stale})
  endif()
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${generated} ${sources})
  # A type in a file's anonymous namespace is private to the file, as meant; g++ takes an included
  # file for a header and would warn of every class derived from such a type.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# pile_test(<name> <dir> <libraries>...): one GoogleTest binary of the folder's test files.
function(pile_test name dir)
  pile_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name})
  pile_batched_sources(${name} TESTS ${srcs})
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
