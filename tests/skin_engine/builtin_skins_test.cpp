// The five skins the program ships: each applies, has effects, keeps every
// text readable, leaves the editor's own colours alone, and looks like itself.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_engine.h"
#include "platform/skin_engine/skin_sheet.h"
#include "skin_engine/skin_demo_window.h"
#include "skin_engine/skin_test_support.h"

namespace {

using platform::skin::read_skin_sheet;
using platform::skin::SheetFault;
using platform::skin::SkinSheet;
using skin_test::contrast;
using skin_test::dominant_colour;
using skin_test::drawn;

constexpr double readable = 4.5; // WCAG AA for normal text
constexpr double legible = 3.0;  // WCAG AA for large text, asked here of disabled texts

// Whether the part a selector names carries text: a widget, or one of the
// sub-controls with a caption (items, header sections, tabs, titles).
bool shows_text(const QString& selector)
{
    static const QRegularExpression sub_control(QStringLiteral("::([a-z-]+)"));
    const auto match = sub_control.match(selector);
    if (!match.hasMatch())
        return true;
    static const QStringList with_text{QStringLiteral("item"), QStringLiteral("section"), QStringLiteral("tab"),
                                       QStringLiteral("title")};
    return with_text.contains(match.captured(1));
}

QByteArray skin_bytes(int n)
{
    QFile file(skin_test::builtin_skin(n));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colours a declaration value names (solid colours and gradient stops).
QList<QColor> colours_in(const QString& value)
{
    static const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{6}\\b|#[0-9a-fA-F]{3}\\b"));
    QList<QColor> colours;
    for (auto it = hex.globalMatch(value); it.hasNext();)
        colours.append(QColor::fromString(it.next().captured()));
    return colours;
}

// A style sheet's rules in their order, one selector each.
struct Rule {
    QString base;          // "QMenuBar::item" for "QMenuBar::item:selected"
    QSet<QString> states;  // {"selected"}
    QMap<QString, QString> declarations;
};

void add_rules(const QString& sheet, QList<Rule>& rules)
{
    QString text = sheet;
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    static const QRegularExpression state(QStringLiteral("(?<!:):(!?[a-z-]+)"));
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        QMap<QString, QString> declarations;
        for (const QString& declaration : match.captured(2).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(u':');
            if (colon <= 0)
                continue;
            QString name = declaration.left(colon).trimmed();
            if (name == u"background")
                name = QStringLiteral("background-color");
            declarations[name] = declaration.mid(colon + 1).trimmed();
        }
        for (const QString& selector : match.captured(1).split(u',')) {
            Rule r;
            r.base = selector.simplified();
            for (auto s = state.globalMatch(r.base); s.hasNext();)
                r.states.insert(s.next().captured(1));
            r.base.remove(state);
            r.declarations = declarations;
            rules.append(r);
        }
    }
}

// What applies to a part in the given states: the rules of its base whose
// states it has, fewer states first, in sheet order (Qt's weighing).
QMap<QString, QString> applying(const QList<Rule>& rules, const QString& base, const QSet<QString>& states)
{
    QMap<QString, QString> result;
    for (int count = 0; count <= states.size(); ++count) {
        for (const Rule& rule : rules) {
            if (rule.base != base || rule.states.size() != count || !states.contains(rule.states))
                continue;
            for (auto d = rule.declarations.cbegin(); d != rule.declarations.cend(); ++d)
                result[d.key()] = d.value();
        }
    }
    return result;
}

// The part a sub-control takes its text colour from when it names none:
// "QMenuBar::item" -> "QMenuBar".
QString owner_of(const QString& base)
{
    const qsizetype sub = base.lastIndexOf(QStringLiteral("::"));
    return sub > 0 ? base.left(sub) : QString();
}

class BuiltinSkin : public skin_test::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(BuiltinSkin, AttachesAndHasAnEffectsSection)
{
    EXPECT_EQ(SkinH_AttachEx(skin_test::builtin_skin(GetParam()), nullptr), 0);
    const auto reading = read_skin_sheet(skin_bytes(GetParam()));
    ASSERT_EQ(reading.fault, SheetFault::none);
    EXPECT_TRUE(reading.sheet.effects.contains(u'{'));
    EXPECT_FALSE(reading.sheet.palette.isEmpty());
}

TEST_P(BuiltinSkin, EveryTextColourIsReadableOnItsBackground)
{
    const auto reading = read_skin_sheet(skin_bytes(GetParam()));
    ASSERT_EQ(reading.fault, SheetFault::none);
    QColor window_text;
    QColor window;
    for (const auto& [role, colour] : reading.sheet.palette) {
        if (role == QPalette::WindowText)
            window_text = colour;
        if (role == QPalette::Window)
            window = colour;
    }
    ASSERT_TRUE(window_text.isValid() && window.isValid());
    EXPECT_GE(contrast(window_text, window), readable);
    for (const auto& [role, colour] : reading.sheet.palette) {
        if (role == QPalette::Link || role == QPalette::LinkVisited) {
            EXPECT_GE(contrast(colour, window), readable) << "link colour " << colour.name().toStdString();
        }
    }

    for (bool effects : {false, true}) {
        QList<Rule> rules;
        add_rules(reading.sheet.base, rules);
        if (effects)
            add_rules(reading.sheet.effects, rules);
        // Every part in each of its states and in each two states at once
        // (a menu bar item is selected and pressed while its menu is open).
        QMap<QString, QSet<QString>> states_of;
        for (const Rule& rule : rules)
            states_of[rule.base] += rule.states;
        for (auto part = states_of.cbegin(); part != states_of.cend(); ++part) {
            if (!shows_text(part.key()))
                continue;
            QList<QSet<QString>> combinations{{}};
            const QList<QString> states = part->values();
            for (int a = 0; a < states.size(); ++a) {
                combinations.append({states[a]});
                for (int b = a + 1; b < states.size(); ++b) {
                    // A disabled control gets no mouse: never hovered or pressed.
                    const QSet<QString> pair{states[a], states[b]};
                    if (pair.contains(QStringLiteral("disabled")) &&
                        (pair.contains(QStringLiteral("hover")) || pair.contains(QStringLiteral("pressed"))))
                        continue;
                    combinations.append(pair);
                }
            }
            for (const QSet<QString>& combination : combinations) {
                const auto declarations = applying(rules, part.key(), combination);
                QString text_colour = declarations.value(QStringLiteral("color"));
                for (QString up = owner_of(part.key()); text_colour.isEmpty() && !up.isEmpty(); up = owner_of(up))
                    text_colour = applying(rules, up, {}).value(QStringLiteral("color"));
                const QList<QColor> texts = text_colour.isEmpty() ? QList<QColor>{window_text} : colours_in(text_colour);
                // Disabled controls need only stay legible.
                const double needed = combination.contains(QStringLiteral("disabled")) ? legible : readable;
                const QString where = part.key() + u':' + QStringList(combination.values()).join(u':') +
                                      (effects ? QStringLiteral(" (effects)") : QString());
                for (const QColor& background : colours_in(declarations.value(QStringLiteral("background-color")))) {
                    for (const QColor& text : texts)
                        EXPECT_GE(contrast(text, background), needed)
                            << where.toStdString() << ": " << text.name().toStdString() << " on "
                            << background.name().toStdString();
                }
                for (const QColor& background : colours_in(declarations.value(QStringLiteral("selection-background-color")))) {
                    for (const QColor& text : colours_in(declarations.value(QStringLiteral("selection-color"))))
                        EXPECT_GE(contrast(text, background), needed) << where.toStdString() << " selection";
                }
            }
        }
    }
}

TEST_P(BuiltinSkin, DrawnTextsAreReadable)
{
    ASSERT_EQ(SkinH_AttachEx(skin_test::builtin_skin(GetParam()), nullptr), 0);
    for (int effects : {0, 1}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        SkinH_SetAero(effects);
        skin_demo::DemoWindow window;
        skin_demo::DemoDialog dialog(&window);
        dialog.show();
        const auto check = [](QWidget& widget, const char* what) {
            const QColor text = widget.palette().color(widget.foregroundRole());
            const QColor background = skin_test::face_colour(drawn(widget));
            EXPECT_GE(contrast(text, background), readable)
                << what << ": " << text.name().toStdString() << " on " << background.name().toStdString();
        };
        check(*window.catalog_selector, "catalog selector");
        check(*window.record_list->viewport(), "record list");
        for (QLabel* label : window.status_labels)
            check(*label, "status bar");
        check(*window.move_up, "move button");
        check(*dialog.label, "dialog label");
        check(*dialog.field, "field");
        check(*dialog.ticked, "check box");
        check(*dialog.ok, "push button");
        check(*dialog.group, "group box");

        window.edit_menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        const QColor menu_text = window.edit_menu->palette().color(window.edit_menu->foregroundRole());
        const QColor menu_background = skin_test::face_colour(window.edit_menu->grab().toImage());
        EXPECT_GE(contrast(menu_text, menu_background), readable) << "menu";
        window.edit_menu->hide();
    }
}

TEST_P(BuiltinSkin, EditorKeepsItsOwnColours)
{
    ASSERT_EQ(SkinH_AttachEx(skin_test::builtin_skin(GetParam()), nullptr), 0);
    for (int effects : {0, 1}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        SkinH_SetAero(effects);
        skin_demo::DemoWindow window;
        EXPECT_EQ(dominant_colour(drawn(*window.editor->viewport())), skin_demo::DemoWindow::editor_background);
        EXPECT_EQ(window.editor->palette().color(QPalette::Base), skin_demo::DemoWindow::editor_background);
        EXPECT_EQ(window.editor->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    }
}

TEST_P(BuiltinSkin, EffectsChangeTheLook)
{
    skin_demo::DemoWindow window;
    ASSERT_EQ(SkinH_AttachEx(skin_test::builtin_skin(GetParam()), nullptr), 0);
    const QImage plain = skin_demo::render_all(window);
    SkinH_SetAero(1);
    const QImage effects = skin_demo::render_all(window);
    EXPECT_GT(skin_test::difference(plain, effects), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Skins, BuiltinSkin, ::testing::Range(1, 6));

class BuiltinSkins : public skin_test::EngineTest {};

TEST_F(BuiltinSkins, AreDistinctFromEachOtherAndFromNoSkin)
{
    skin_demo::DemoWindow window;
    QList<QImage> looks{skin_demo::render_all(window)};
    for (int n = 1; n <= 5; ++n) {
        SkinH_Detach();
        ASSERT_EQ(SkinH_AttachEx(skin_test::builtin_skin(n), nullptr), 0);
        looks.append(skin_demo::render_all(window));
    }
    for (int a = 0; a < looks.size(); ++a)
        for (int b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(skin_test::difference(looks[a], looks[b]), 0.25) << "skin " << a << " and skin " << b;
}

} // namespace
