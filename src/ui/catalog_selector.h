#pragma once
// The catalog selector: a drop-down list of catalog names (not editable).
// It never selects by itself. chosen(i) fires only for the user's choice,
// never for set_selected(). Before any user change of catalog - opening the
// list, a key that moves the selection, the mouse wheel - it asks the
// before-change hook; when that returns false nothing opens or changes.
#include <QComboBox>
#include <QStringList>

#include <functional>

namespace ui {

class CatalogSelector : public QComboBox {
    Q_OBJECT
public:
    explicit CatalogSelector(QWidget* parent = nullptr);

    int count() const;
    QString text(int index) const;
    void append(const QString& text);
    void append_all(const QStringList& texts);   // one append per text, in one go
    void remove_all();
    int selected_index() const;            // -1 for none
    void set_selected(int index);          // -1 = none; fires nothing
    QString selected_text() const;         // "" when none
    // Height of the closed selection field in pixels (the control adds its border).
    void set_selection_field_height(int px);

    void set_before_user_change(std::function<bool()> hook);

    void showPopup() override;

signals:
    void chosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool user_may_change();
    void choose(int index);                // a user change to index (hook already asked)

    std::function<bool()> before_user_change_;
};

} // namespace ui
