#pragma once
// Helpers shared by the skin engine tests: a fixture that leaves the engine as
// it found it, the built-in skins' paths, and looking at what widgets draw.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

class QWidget;

namespace skin_test {

// Detaches any skin and switches effects off before and after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

QString builtin_skin(int n);

// What the widget draws, as it stands inside its window.
QImage drawn(QWidget& widget);
// The colour most pixels of the image have.
QColor dominant_colour(const QImage& image);
// The colour most pixels inside the image's 3-pixel edge have: a control's
// face without its border (for a gradient, one of its bands).
QColor face_colour(const QImage& image);
// Whether any pixel of the image has exactly this colour.
bool shows_colour(const QImage& image, const QColor& colour);
// The share of pixels (0..1) in which two images of one size differ.
double difference(const QImage& a, const QImage& b);
// WCAG contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

} // namespace skin_test
