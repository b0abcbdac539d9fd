#pragma once
// The record search window: finds records by a part of their title across
// every catalog and sends a chosen result to the main window, which switches
// to it behind this window. It stays on top and open until the user closes
// it (退出查询, Esc or the close box). It reads through the main window's
// database connection and reaches the main window only through the callback.
#include "platform/database/database.h"
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace ui { class FaceButton; }

namespace tools {

class SearchResultList;

// Design geometry: the group box within the window, the rest within the group box.
namespace search_design {
inline constexpr QSize outer_size{557, 380};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect group{8, 2, 536, 338};
inline constexpr QRect result_list{10, 15, 382, 312};
inline constexpr QRect field_label{401, 15, 120, 25};
inline constexpr QRect search_field{401, 43, 120, 22};
inline constexpr QRect search_button{401, 72, 120, 22};
inline constexpr QRect show_button{401, 100, 120, 22};
inline constexpr QRect quit_button{401, 129, 120, 22};
inline constexpr QRect note{401, 163, 120, 27};
inline constexpr QRect picture{401, 198, 120, 128};
inline constexpr int field_max_length = 100;
} // namespace search_design

class RecordSearch : public QDialog {
    Q_OBJECT
public:
    // Opens the record of `title` in the catalog named `catalog` in the main window.
    using ShowResult = std::function<void(const QString& catalog, const QString& title)>;

    RecordSearch(const platform::Database& db, ShowResult show_in_main_window, QWidget* parent = nullptr);

    void search_records();
    // Key down in the search field: Enter searches. True when it took the key.
    bool search_records_on_enter(int key);
    void show_search_result();
    void close_record_search();
    // Key down in the window: Esc closes it. True when it took the key.
    bool close_record_search_on_escape(int key);

    static const QString nothing_found;   // "未搜到您要搜索的内容"

    // Controls.
    QGroupBox* group = nullptr;
    SearchResultList* result_list = nullptr;
    QLabel* field_label = nullptr;
    QLineEdit* search_field = nullptr;
    ui::FaceButton* search_button = nullptr;
    ui::FaceButton* show_button = nullptr;
    ui::FaceButton* quit_button = nullptr;
    QLabel* note = nullptr;
    QLabel* picture = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void wire_controls();

    const platform::Database& db_;
    ShowResult show_in_main_window_;
};

} // namespace tools
