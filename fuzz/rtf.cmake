notebook_fuzz(rtf DEPS nb_rtf Qt6::Gui)
