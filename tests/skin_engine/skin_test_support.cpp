#include "skin_engine/skin_test_support.h"

#include <QApplication>
#include <QHash>
#include <QWidget>
#include <cmath>

#include "platform/skin_engine/skin_engine.h"

namespace skin_test {

void EngineTest::SetUp()
{
    SkinH_SetAero(0);
    SkinH_Detach();
}

void EngineTest::TearDown()
{
    SkinH_SetAero(0);
    SkinH_Detach();
}

QString builtin_skin(int n)
{
    return QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/skin/%1.she").arg(n);
}

QImage drawn(QWidget& widget)
{
    QWidget* window = widget.window();
    window->show();
    QApplication::processEvents();
    const QImage whole = window->grab().toImage();
    const QRect area(widget.mapTo(window, QPoint(0, 0)), widget.size());
    return whole.copy(area);
}

QColor dominant_colour(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int best_count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best_count) {
            best = it.key();
            best_count = it.value();
        }
    }
    return QColor::fromRgb(best);
}

QColor face_colour(const QImage& image)
{
    const int edge = image.width() > 12 && image.height() > 12 ? 3 : 0;
    return dominant_colour(image.copy(edge, edge, image.width() - 2 * edge, image.height() - 2 * edge));
}

bool shows_colour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) == (colour.rgb() & 0xffffffu))
                return true;
    return false;
}

double difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffffu) != (b.pixel(x, y) & 0xffffffu))
                ++differing;
    return double(differing) / (double(a.width()) * a.height());
}

double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace skin_test
