#pragma once
// The main window's status bar: four sunken parts side by side, each with a
// text, widths set by the layout.
#include <QWidget>

#include <array>

class QLabel;

namespace ui {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int part_count = 4;
    explicit StatusBar(QWidget* parent = nullptr);

    void set_text(int part, const QString& text);   // parts out of 0..3 are ignored
    QString text(int part) const;
    void set_part_width(int part, int width);
    int part_width(int part) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place_parts();

    std::array<QLabel*, part_count> parts_{};
    std::array<int, part_count> widths_{};
};

} // namespace ui
