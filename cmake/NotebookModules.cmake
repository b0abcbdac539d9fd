# Every folder under src/ is one static library, named nb_<module>, made of the
# .cpp and .h files in that folder (files ending in _main.cpp are programs, not
# library code). A folder's CMakeLists.txt calls notebook_module() with the
# libraries it builds on.
function(notebook_module name)
  cmake_parse_arguments(M "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  add_library(nb_${name} STATIC ${srcs} ${M_RESOURCES})
  target_include_directories(nb_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(nb_${name} PUBLIC ${M_DEPS})
  set_target_properties(nb_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()

# Every folder under tests/ is one test program, test_<name>, made of the
# .cpp files in that folder plus the shared test support (a main() that makes
# an offscreen QApplication, temporary folders, fixtures). Each test case is
# listed to CTest on its own as "<name>.<Suite>.<Case>", so `ctest -j` spreads
# the cases over the cores. A program that lists no case at all fails its
# build: a test folder that silently runs nothing is a fault.
#
# Every test program may copy one empty notebook made at build time by the
# program's own maker (NOTEBOOK_TEST_TEMPLATE), instead of making a fresh one
# with its key derivations for every test.
include(GoogleTest)
set(NOTEBOOK_TEST_TEMPLATE ${PROJECT_BINARY_DIR}/tests/template/data.mdb)
function(notebook_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE nb_test_support ${T_DEPS})
  set_target_properties(test_${name} PROPERTIES AUTOMOC ON)

  if(NOT TARGET test_notebook_template)
    get_filename_component(template_dir ${NOTEBOOK_TEST_TEMPLATE} DIRECTORY)
    add_custom_command(OUTPUT ${NOTEBOOK_TEST_TEMPLATE}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${template_dir}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${NOTEBOOK_TEST_TEMPLATE}
      COMMAND make_notebook ${NOTEBOOK_TEST_TEMPLATE}
      DEPENDS make_notebook
      COMMENT "Making the empty notebook the tests copy"
      VERBATIM)
    add_custom_target(test_notebook_template DEPENDS ${NOTEBOOK_TEST_TEMPLATE})
  endif()
  add_dependencies(test_${name} test_notebook_template)
  target_compile_definitions(test_${name} PRIVATE NOTEBOOK_TEST_TEMPLATE="${NOTEBOOK_TEST_TEMPLATE}")

  add_custom_command(TARGET test_${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:test_${name}>
            -P ${PROJECT_SOURCE_DIR}/cmake/check_test_cases.cmake
    VERBATIM)
  gtest_discover_tests(test_${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
      TIMEOUT 900)
endfunction()

# bench/<name>.cpp -> bench_<name>, run on demand.
function(notebook_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(bench_${name} PRIVATE ${B_DEPS})
  set_target_properties(bench_${name} PROPERTIES AUTOMOC ON)
endfunction()

# fuzz/<name>_fuzz.cpp -> fuzz_<name>, a libFuzzer target.
function(notebook_fuzz name)
  cmake_parse_arguments(F "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${F_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()
