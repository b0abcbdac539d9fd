#pragma once
// A document that loads no resource by itself. Qt's own loader reads any
// file a picture's name points at (a device without end, a pipe that never
// answers, a name relative to the working folder) and decodes data: names
// without a limit; this one asks only the editor that owns it (which gives
// the note's own pictures) and answers every other name with nothing. The
// editor's documents, and the pieces that pasted content is read into, are
// of this kind.
#include <QTextDocument>

namespace platform {

class ClosedDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace platform
