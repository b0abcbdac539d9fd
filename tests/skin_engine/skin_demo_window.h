#pragma once
// A stand-in for the notebook's windows with the same kinds of controls, used
// to look at skins: a main window (menu bar, toolbar with a drop-down button,
// the tab container frame, editor, splitter, catalog selector, record list
// with header, move panel, the status bar's four sunken labels), a dialog with
// fields, check boxes, a slider, a group box, buttons and a link, and an open
// pop-up menu. Object names are the main window's.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace skin_demo {

class DemoDialog : public QDialog {
public:
    explicit DemoDialog(QWidget* parent);

    QLabel* label = nullptr;
    QLabel* link = nullptr;
    QLineEdit* field = nullptr;
    QCheckBox* ticked = nullptr;
    QCheckBox* unticked = nullptr;
    QSlider* slider = nullptr;
    QGroupBox* group = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

class DemoWindow : public QMainWindow {
public:
    // The editor's background as the program sets it: on the editor itself.
    static inline const QColor editor_background{0xfd, 0xf6, 0xe3};

    DemoWindow();

    QMenu* edit_menu = nullptr;
    QMenu* skin_menu = nullptr;
    QToolBar* toolbar = nullptr;
    QTextEdit* editor = nullptr;
    QComboBox* catalog_selector = nullptr;
    QTreeWidget* record_list = nullptr;
    QGroupBox* move_panel = nullptr;
    QPushButton* move_up = nullptr;
    QList<QLabel*> status_labels;
};

// Renders the main window, a dialog made now (as the program makes its
// dialogs when they are opened) and the open edit menu side by side.
QImage render_all(DemoWindow& window);

} // namespace skin_demo
