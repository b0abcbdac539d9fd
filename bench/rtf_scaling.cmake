# How the RTF codec scales (long bulleted lists, large font tables, many
# format runs, the written size, the picture budget), as ratios.
notebook_bench(rtf_scaling DEPS nb_rtf Qt6::Gui benchmark::benchmark)
