# The backup of a notebook of about 300 MB (proven, then packed) against
# packing the same file alone, as the backup did before it proved anything.
notebook_bench(backup DEPS nb_tools nb_store PkgConfig::SQLCIPHER Qt6::Core)
target_sources(bench_backup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook_generator.cpp)
