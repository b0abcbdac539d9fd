#pragma once
// The colour dialog: 48 basic colours, 16 custom colours that start white at
// every opening and live only while it is open, red/green/blue fields and a
// preview. It writes nothing to any settings file (Qt's own colour dialog
// keeps its custom colours in the user's Qt settings).
#include <QColor>
#include <QDialog>
#include <QList>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;

namespace platform::dialogs {

class ColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourDialog(QWidget* parent = nullptr);

    // The colour that OK returns: black until the user picks one.
    QColor colour() const { return colour_; }
    void set_colour(const QColor& colour);
    QList<QColor> custom_colours() const;

    static constexpr int basic_count = 48;
    static constexpr int custom_count = 16;

    QList<QAbstractButton*> basic_swatches;
    QList<QAbstractButton*> custom_swatches;
    QSpinBox* red_field = nullptr;
    QSpinBox* green_field = nullptr;
    QSpinBox* blue_field = nullptr;
    QLabel* preview = nullptr;
    QPushButton* add_custom_button = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* cancel_button = nullptr;

private:
    void build();
    void add_to_custom_colours();
    void show_colour();

    QColor colour_{0, 0, 0};
    QButtonGroup* swatch_group_ = nullptr;
    int next_custom_ = 0;
};

} // namespace platform::dialogs
