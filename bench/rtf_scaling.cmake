# How the RTF codec scales (long bulleted lists, large font tables, many
# format runs, the written size, the picture budget), as ratios.
notebook_bench(rtf_scaling DEPS nb_rich_edit nb_rtf Qt6::Widgets benchmark::benchmark)
