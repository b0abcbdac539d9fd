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
# an offscreen QApplication, temporary folders, fixtures).
function(notebook_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE nb_test_support ${T_DEPS})
  set_target_properties(test_${name} PROPERTIES AUTOMOC ON)
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES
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
