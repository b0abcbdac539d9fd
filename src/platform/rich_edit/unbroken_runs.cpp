#include "platform/rich_edit/unbroken_runs.h"

#include <QTextBoundaryFinder>

namespace platform {

bool holds_unbroken_run(QStringView text, qsizetype length)
{
    if (length <= 0) return true;
    if (text.size() < length) return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - from >= length) return true;
        from = at;
    }
    return text.size() - from >= length;
}

}  // namespace platform
