#pragma once
// The font dialog with a text colour: family list, style list (常规, 倾斜,
// 粗体, 粗偏斜体), size list with a field for any size, the effects
// 删除线 and 下划线, a colour list of the standard colours, and a preview.
// Qt's own font dialog has no colour, so the program has this one.
#include "platform/dialogs/dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform::dialogs {

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice& initial, QWidget* parent = nullptr);

    // What the controls hold now; the size rounded to whole points (0 when
    // the size field holds no number).
    FontChoice choice() const;
    void set_choice(const FontChoice& choice);

    static constexpr int max_size = 1638;

    QLineEdit* family_field = nullptr;
    QListWidget* family_list = nullptr;
    QLineEdit* style_field = nullptr;
    QListWidget* style_list = nullptr;
    QLineEdit* size_field = nullptr;
    QListWidget* size_list = nullptr;
    QCheckBox* strikeout_box = nullptr;
    QCheckBox* underline_box = nullptr;
    QComboBox* colour_box = nullptr;
    QLabel* preview = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* cancel_button = nullptr;

public slots:
    void accept() override;

private:
    void build();
    void update_preview();
    void select_family(const QString& family);
    void follow_typed_family(const QString& text);
    void follow_typed_size(const QString& text);
};

} // namespace platform::dialogs
