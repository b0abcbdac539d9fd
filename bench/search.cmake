# The record search window's repeated search over 100,000 matching titles,
# list and paint included, against store::find_records on the same notebook.
notebook_bench(search DEPS nb_tools nb_store PkgConfig::SQLCIPHER Qt6::Widgets)
target_sources(bench_search PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook_generator.cpp)
