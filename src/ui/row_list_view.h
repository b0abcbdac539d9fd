#pragma once
// The look every list of rows in the program shares (record list, catalog
// list, search results): a flat list without tree decoration, one row
// selected at a time as a whole, a fixed header that sorts nothing and
// cannot be dragged, no drag and drop.
class QTreeView;

namespace ui {

void set_up_row_list(QTreeView* view);

} // namespace ui
