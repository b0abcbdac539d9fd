#pragma once
// The best wall time of several runs of a piece of work, in milliseconds:
// the run least disturbed by the rest of the machine.
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace bench {

inline double best_ms(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace bench
