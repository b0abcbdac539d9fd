notebook_fuzz(zip DEPS nb_zip Qt6::Core)
# The seed archives are made, not stored: scripts/fuzz.sh runs seeds_<name>
# into a fresh folder before it fuzzes <name>.
add_executable(seeds_zip ${CMAKE_CURRENT_SOURCE_DIR}/zip_seeds.cpp ${PROJECT_SOURCE_DIR}/tests/zip/zip_builder.cpp)
target_include_directories(seeds_zip PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(seeds_zip PRIVATE nb_zip Qt6::Core)
