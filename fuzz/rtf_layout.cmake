notebook_fuzz(rtf_layout DEPS nb_rich_edit nb_rtf Qt6::Widgets)
