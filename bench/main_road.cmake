# The main window's main road (fill the catalog selector and the record list,
# load and save a note) on a large generated notebook, against bare SQLCipher
# statements on the same file.
notebook_bench(main_road DEPS nb_app PkgConfig::SQLCIPHER Qt6::Widgets)
target_sources(bench_main_road PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook_generator.cpp)
target_compile_definitions(bench_main_road PRIVATE NOTEBOOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
