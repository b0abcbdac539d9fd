# The store's reads and writes on a large generated notebook, against bare
# SQLCipher statements on the same file.
notebook_bench(store DEPS nb_store PkgConfig::SQLCIPHER Qt6::Core)
target_sources(bench_store PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook_generator.cpp)
