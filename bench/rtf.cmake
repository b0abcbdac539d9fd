# Reading and writing a 1 MB and a 10 MB note as RTF, against Qt's own HTML
# path (QTextDocument::setHtml / toHtml) on the same content.
notebook_bench(rtf DEPS nb_rtf Qt6::Gui)
