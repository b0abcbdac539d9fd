# The record search window's first search after start-up and a search again over
# 100,000 matching titles, list and paint included, against a bare statement.
notebook_bench(search DEPS nb_tools nb_store PkgConfig::SQLCIPHER Qt6::Widgets)
target_sources(bench_search PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook_generator.cpp)
