#pragma once
// The one table of picture-button faces. The picture generator draws every
// face listed here into resources/pictures (<stem>.png, <stem>_pressed.png
// and, where hover is on, <stem>_hover.png); make_face_button() reads them
// back by stem. A dialog that needs a new face adds a row here, reruns
//   draw_pictures resources/pictures
// and commits the pictures.
#include <string_view>

namespace ui::faces {

// A small picture drawn left of the caption.
enum class Glyph { none, plus, cross, pencil, up, down };

struct Face {
    const char* stem;
    const char16_t* caption;
    int width;
    int height;
    bool hover;   // a third picture under the mouse or with the keyboard focus
    Glyph glyph;
};

inline constexpr Face table[] = {
    // catalog manager, 130 x 24
    {"catalog_add", u"添加目录", 130, 24, true, Glyph::plus},
    {"catalog_delete", u"删除目录", 130, 24, true, Glyph::cross},
    {"catalog_rename", u"重新命名", 130, 24, true, Glyph::pencil},
    {"catalog_up", u"向上移动", 130, 24, true, Glyph::up},
    {"catalog_down", u"向下移动", 130, 24, true, Glyph::down},
    // find dialog, 88 x 22
    {"find_first", u"开始查找", 88, 22, true, Glyph::none},
    {"find_next", u"查找下一个", 88, 22, true, Glyph::none},
    // record search window, 120 x 22
    {"search_start", u"开始查找", 120, 22, true, Glyph::none},
    {"search_show", u"切换查看", 120, 22, true, Glyph::none},
    {"search_quit", u"退出查询", 120, 22, true, Glyph::none},
    // login dialog, 60 x 22
    {"login_ok", u"登陆", 60, 22, true, Glyph::none},
    {"login_cancel", u"取消", 60, 22, true, Glyph::none},
    // format settings dialog, 70 x 22
    {"format_apply", u"应用修改", 70, 22, true, Glyph::none},
    {"format_defaults", u"恢复默认", 70, 22, true, Glyph::none},
    {"format_cancel", u"取消", 70, 22, true, Glyph::none},
    // settings dialog, 70 x 20
    {"settings_save_password", u"保存密码", 70, 20, true, Glyph::none},
};

// The row of `stem`, or nullptr.
inline const Face* find(const char* stem)
{
    for (const Face& face : table) {
        if (std::string_view(face.stem) == stem)
            return &face;
    }
    return nullptr;
}

} // namespace ui::faces
