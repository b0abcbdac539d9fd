#pragma once
// A drop-down control that holds one colour: the standard colours by name,
// and "其他..." for any colour through the colour dialog. Colours go in and
// out as 0x00BBGGRR. Setting the colour from the program sends no signal.
#include <QComboBox>

namespace ui {

class ColourSelector : public QComboBox {
    Q_OBJECT
public:
    explicit ColourSelector(QWidget* parent = nullptr);

    quint32 colour() const;            // 0x00BBGGRR
    void set_colour(quint32 bgr);      // a colour outside the list shows as the one 自定义 entry

protected:
    // The closed box shows the colour itself across its width; the list
    // shows each colour with its name.
    void paintEvent(QPaintEvent* event) override;

signals:
    // The user chose a colour (from the list or the colour dialog).
    void colour_chosen(quint32 bgr);

private:
    void on_activated(int index);
    int index_of(QRgb rgb) const;
    int add_colour(const QString& name, QRgb rgb);
    int show_custom(QRgb rgb);

    int other_index_ = -1;    // the "其他..." entry
    int custom_index_ = -1;   // the one entry for a colour outside the list
    int shown_index_ = 0;     // the entry the colour came from (back to it on cancel)
};

} // namespace ui
