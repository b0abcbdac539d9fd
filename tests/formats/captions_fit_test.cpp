// Captions read in full in every skin at the windows' design sizes: the
// custom size window's 确定 and the labels and keep box of 页面设定.
#include "formats/formats_fixture.h"

#include "editor/custom_size_window.h"
#include "editor/format_settings_dialog.h"
#include "ui/face_button.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using test_support::FormatsTest;

namespace {

// 0: no skin (the program's plain look); 1..5: the built-in skins.
class CaptionsFit : public FormatsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        start_with_records();
        const int skin = GetParam();
        if (skin == 0)
            return;
        auto& c = window().controls();
        QAction* items[] = {c.act_apply_skin_1, c.act_apply_skin_2, c.act_apply_skin_3, c.act_apply_skin_4,
                            c.act_apply_skin_5};
        items[skin - 1]->trigger();
        QTest::qWait(1);
    }
};

// The room a push button leaves for its caption once the style has taken
// its border and padding.
int caption_room(QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

TEST_P(CaptionsFit, TheCustomSizeButtonReadsInFull)
{
    editor::CustomSizeWindow w(editor(), &window());
    w.show();
    QTest::qWait(1);
    EXPECT_EQ(w.apply_button->size(), editor::custom_size_design::apply_button.size());
    EXPECT_GE(caption_room(*w.apply_button), w.apply_button->fontMetrics().horizontalAdvance(QStringLiteral("确定")))
        << "skin " << GetParam();
}

TEST_P(CaptionsFit, FormatSettingsLabelsReadInFullAndTheKeepBoxEndsBeforeApply)
{
    editor::FormatSettingsDialog d(editor(), &window());
    d.show();
    QTest::qWait(1);
    const QList<QLabel*> labels = d.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 9);
    for (const QLabel* label : labels) {
        EXPECT_TRUE(label->text().endsWith(u':')) << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString() << " in skin " << GetParam();
        // the label ends before its field begins
        ASSERT_NE(label->buddy(), nullptr);
        EXPECT_LT(label->geometry().right(), label->buddy()->geometry().left()) << label->text().toStdString();
    }
    // The keep box's caption fits inside the box, and the box ends a few
    // pixels before 应用修改.
    EXPECT_LE(d.keep_box->sizeHint().width(), d.keep_box->width()) << "skin " << GetParam();
    EXPECT_GE(d.apply_button->geometry().left() - d.keep_box->geometry().right(), 6);
}

INSTANTIATE_TEST_SUITE_P(Skins, CaptionsFit, ::testing::Range(0, 6));

} // namespace
