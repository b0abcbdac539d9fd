#pragma once
// Pictures for tests: picture files made in memory, RTF picture groups as
// rich-edit writes them, the picture data found in written RTF, and a scoped
// picture budget.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRegularExpression>

#include "platform/rtf/rtf_pictures.h"

namespace test_support {

// The image saved as a file of the format ("png", "jpeg").
inline QByteArray picture_file(const QImage& image, const char* format = "png")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A one-bit PNG of the size: a few KB however large, as a picture bomb is.
inline QByteArray mono_png(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    image.setPixel(seed % width, seed / width % height, 1);
    return picture_file(image);
}

// The group as rich-edit writes it: the data in lines of 128 hex digits.
inline QByteArray picture_group(const QByteArray& file, const QByteArray& words, const QByteArray& blip = "pngblip")
{
    QByteArray group = "{\\pict\\" + blip + words + "\n";
    const QByteArray hex = file.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128) group += hex.mid(at, 128) + "\r\n";
    return group + "}";
}

// The picture data of every PNG or JPEG picture group in written RTF, in order.
inline QList<QByteArray> picture_data_of(const QByteArray& rtf)
{
    QList<QByteArray> out;
    static const QRegularExpression group(
        QStringLiteral("\\{\\\\pict\\\\(?:png|jpeg)blip[^ \\n]*[ \\n]([0-9a-f\\s]*)\\}"));
    static const QRegularExpression space(QStringLiteral("\\s"));
    for (const auto& m : group.globalMatch(QString::fromLatin1(rtf)))
        out << QByteArray::fromHex(m.captured(1).remove(space).toLatin1());
    return out;
}

// The picture budget in force while the object lives.
class ScopedPictureBudget {
public:
    explicit ScopedPictureBudget(const platform::rtf::PictureBudget& budget)
        : saved_(platform::rtf::picture_budget())
    {
        platform::rtf::set_picture_budget(budget);
    }
    ~ScopedPictureBudget() { platform::rtf::set_picture_budget(saved_); }
    ScopedPictureBudget(const ScopedPictureBudget&) = delete;
    ScopedPictureBudget& operator=(const ScopedPictureBudget&) = delete;

private:
    platform::rtf::PictureBudget saved_;
};

}  // namespace test_support
