#pragma once
// The main toolbar: 22 entries indexed 0..21 from the left, 17 picture
// buttons and 5 separators. Entries 19, 20 and 21 are drop-down buttons.
// A click on a button reports button_clicked(index); a click on a drop-down
// button's arrow reports dropdown_clicked(index). The toolbar pops up no menu
// itself: the handlers do.
#include <QList>
#include <QToolBar>

class QAction;

namespace ui {

class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int entry_count = 22;
    static constexpr int button_count = 17;
    static bool is_separator(int index);    // 3, 7, 10, 14, 18
    static bool is_dropdown(int index);     // 19, 20, 21

    explicit MainToolbar(QWidget* parent = nullptr);

    // The action of entry `index` (separators included); null out of range.
    QAction* entry(int index) const;
    // The 17 button actions in entry order.
    QList<QAction*> button_actions() const;
    // The tool button that shows entry `index`; null for separators.
    QWidget* entry_widget(int index) const;

    // The width that shows every entry in one row with the current style.
    int needed_width() const;
    // The least width the toolbar takes (its design width); fits at once.
    void set_design_width(int width);

signals:
    void button_clicked(int index);
    void dropdown_clicked(int index);

protected:
    // A skin may make the buttons wider or narrower than the design allows
    // for: whenever the entries' sizes change, the toolbar takes the width
    // they need (never less than its design width), so that no entry ever
    // falls into an overflow menu.
    bool event(QEvent* event) override;

private:
    void fit_entries();
    int design_width_ = 0;
    bool fitting_ = false;
    QList<QAction*> entries_;
};

} // namespace ui
