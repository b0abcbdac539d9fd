#pragma once
// The busy cursor over every window of the program while some work runs that
// may take longer than a moment (a large delete, a catalog change, a search).
// Take it around the work alone: a message box shown inside would show it too.
#include <QApplication>
#include <QCursor>

#include <utility>

namespace ui {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs work under the busy cursor and gives its result.
template <typename Work>
decltype(auto) while_busy(Work&& work)
{
    const BusyCursor busy;
    return std::forward<Work>(work)();
}

} // namespace ui
