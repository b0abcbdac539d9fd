// Fuzzes what the RTF reader makes as the editor shows it: the note is
// loaded into the editor, laid out at a window's width, painted into an
// image (its first screen and its last), and the display copies of its
// pictures are asked for again, as the editor asks for a copy it has not
// got. A note whose layout or paint never finishes is a finding:
// scripts/fuzz.sh runs this target with libFuzzer's -timeout.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf_pictures.h"
#include "qt_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start_application<QApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // bytes as characters: the reader takes a QString's characters as they are
    const QString note = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::RichEdit edit;
    edit.resize(640, 480);
    edit.set_content(note);
    edit.show();

    QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
    edit.render(&image);   // lays the note out at the window's width and paints it
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    edit.render(&image);

    // every picture is shown within the bound, and its display copy made
    // again when the editor asks for it
    QTextDocument* document = edit.document();
    QSet<QString> names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QTextImageFormat picture = format.toImageFormat();
            check(picture.width() <= platform::rtf::max_shown_side && picture.height() <= platform::rtf::max_shown_side);
            if (names.size() < 16) names.insert(picture.name());
        }
    }
    for (const QString& name : names) edit.loadResource(QTextDocument::ImageResource, QUrl(name));
    edit.verticalScrollBar()->setValue(0);
    edit.render(&image);
    return 0;
}
