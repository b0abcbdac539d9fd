# The store's operations (save, delete, search, list, read) on a generated
# notebook of 20,001 records, each against one bare SQLCipher statement on the
# same file, timed by Google Benchmark.
notebook_bench(store DEPS nb_store PkgConfig::SQLCIPHER Qt6::Core benchmark::benchmark)
target_sources(bench_store PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook_generator.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/store_notebook.cpp)
