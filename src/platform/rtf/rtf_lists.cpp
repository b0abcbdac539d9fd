#include "platform/rtf/rtf_lists.h"

#include <algorithm>

namespace platform::rtf {

namespace {

// \levelnfc values that are no number
constexpr int bullet_format = 23;
constexpr int no_number_format = 255;

}  // namespace

void ListTables::list_word(std::string_view word, int param)
{
    if (word == "list") {
        if (lists_.size() < max_lists) lists_.emplace_back();
        return;
    }
    if (lists_.empty()) return;
    List& list = lists_.back();
    if (word == "listlevel") {
        if (list.formats.size() < max_levels) list.formats.push_back(0);
    } else if ((word == "levelnfc" || word == "levelnfcn") && !list.formats.empty()) {
        list.formats.back() = std::clamp(param, 0, 255);
    } else if (word == "listid") {
        list.id = param;
        list_by_id_[param] = lists_.size() - 1;
    }
}

void ListTables::override_word(std::string_view word, int param)
{
    if (word == "listoverride") {
        if (overrides_.size() < max_lists) overrides_.emplace_back();
        return;
    }
    if (overrides_.empty()) return;
    if (word == "listid") overrides_.back().id = param;
    else if (word == "ls") overrides_.back().number = param;
    else return;
    link_override();
}

void ListTables::link_override()
{
    const Override& o = overrides_.back();
    if (o.number > 0) id_by_number_[o.number] = o.id;
}

ListKind ListTables::kind(int list, int level) const
{
    if (list <= 0) return ListKind::none;
    const auto id = id_by_number_.find(list);
    if (id == id_by_number_.end()) return ListKind::bullet;
    const auto found = list_by_id_.find(id->second);
    if (found == list_by_id_.end()) return ListKind::bullet;
    const std::vector<int>& formats = lists_[found->second].formats;
    if (formats.empty()) return ListKind::bullet;
    const int format = formats[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(formats.size()) - 1))];
    if (format == bullet_format) return ListKind::bullet;
    if (format == no_number_format) return ListKind::none;
    return ListKind::numbered;
}

}  // namespace platform::rtf
