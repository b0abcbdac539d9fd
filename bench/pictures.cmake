# A note with a 4000x3000 picture on screen: idle CPU and a keystroke's cost
# against the same note without the picture.
notebook_bench(pictures DEPS nb_rich_edit Qt6::Widgets)
