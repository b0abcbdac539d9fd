#include "platform/rich_edit/closed_document.h"

#include <QTextEdit>

namespace platform {

QVariant ClosedDocument::loadResource(int type, const QUrl& name)
{
    if (auto* owner = qobject_cast<QTextEdit*>(parent()))
        return owner->loadResource(type, name);
    return QVariant();
}

} // namespace platform
