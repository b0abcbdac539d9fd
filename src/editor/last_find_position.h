#pragma once
// Where the last search of the find dialog stopped. It lives for the whole
// run, across closing the dialog and loading other records:
//   empty     no first search yet (program start, or a first search that
//             found nothing): a find next refuses to search;
//   p >= 0    the last hit: a find next searches from p + 1;
//   -1        a find next found nothing: the next one starts at 0.
#include <optional>

namespace editor {

using LastFindPosition = std::optional<int>;

} // namespace editor
