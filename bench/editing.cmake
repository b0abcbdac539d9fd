# The editor's per-keystroke status counts and the find dialog's search on a
# large note, against the bare edit and a bare text search of the same text;
# typing with paint in long notes of short paragraphs against a plain
# QTextEdit holding the same document.
notebook_bench(editing DEPS nb_editor nb_rich_edit Qt6::Widgets)
