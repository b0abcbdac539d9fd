# The store's reads and writes on a large generated notebook, against bare
# SQLCipher statements on the same file.
notebook_bench(store DEPS nb_store PkgConfig::SQLCIPHER Qt6::Core)
