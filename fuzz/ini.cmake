notebook_fuzz(ini DEPS nb_ini nb_gbk Qt6::Core)
