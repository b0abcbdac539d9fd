#pragma once
// The list tables other word processors write (\listtable and
// \listoverridetable): what a paragraph's \ls and \ilvl stand for, a
// number, a bullet or neither (a level without a number, as headings have).
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::rtf {

enum class ListKind { none, bullet, numbered };

class ListTables {
public:
    // A control word read inside \listtable, or inside \listoverridetable.
    void list_word(std::string_view word, int param);
    void override_word(std::string_view word, int param);

    // What \lsN \ilvlM makes of a paragraph. A list the tables do not
    // describe is taken as a bullet.
    ListKind kind(int list, int level) const;

    static constexpr int max_levels = 9;
    static constexpr std::size_t max_lists = 4096;

private:
    struct List {
        int id = 0;
        std::vector<int> formats;   // \levelnfc of each level
    };
    struct Override {
        int id = 0;   // \listid of the list it stands for
        int number = 0;   // its \ls
    };
    void link_override();

    std::vector<List> lists_;
    std::unordered_map<int, std::size_t> list_by_id_;
    std::vector<Override> overrides_;
    std::unordered_map<int, int> id_by_number_;
};

}  // namespace platform::rtf
