#pragma once
// Two sides of a ratio timed in turns: one run of ours, one run of the bare
// side, again and again, so that both see the same machine whatever else it
// is doing. Each run is timed on this thread's CPU time (the work of both
// sides runs on this thread), so time the thread spends waiting for a core
// counts for neither. The ratio is the median of the single turns' ratios,
// each taken from two runs next to each other, so a slow stretch of the
// machine moves both sides of a turn alike; its spread is the middle half of
// those ratios. The medians of each side are kept for the printout.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// CPU time of the calling thread, in milliseconds.
inline double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double cpu_ms_of(const std::function<void()>& work)
{
    const double start = thread_cpu_ms();
    work();
    return thread_cpu_ms() - start;
}

// The value at fraction q (0..1) of the sorted values.
inline double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(values.size() - 1, below + 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

struct Ratio {
    double ours_ms = 0;    // median
    double bare_ms = 0;    // median
    double ratio = 0;      // median of the turns' ratios
    double low = 0, high = 0;   // the turns' ratios, first and third quartile
};

// `turns` turns after one that warms caches and is not counted. `prepare`
// runs untimed before each side's run; the side that goes first alternates.
inline Ratio interleaved(int turns, const std::function<void()>& ours, const std::function<void()>& bare,
                         const std::function<void()>& prepare = {})
{
    std::vector<double> a, b, r;
    for (int i = 0; i <= turns; ++i) {
        double t_ours = 0, t_bare = 0;
        const auto run_ours = [&] {
            if (prepare)
                prepare();
            t_ours = cpu_ms_of(ours);
        };
        const auto run_bare = [&] {
            if (prepare)
                prepare();
            t_bare = cpu_ms_of(bare);
        };
        if (i % 2) {
            run_bare();
            run_ours();
        } else {
            run_ours();
            run_bare();
        }
        if (i == 0)
            continue;
        a.push_back(t_ours);
        b.push_back(t_bare);
        r.push_back(t_bare > 0 ? t_ours / t_bare : 0);
    }
    Ratio out;
    out.ours_ms = quantile(a, 0.5);
    out.bare_ms = quantile(b, 0.5);
    out.ratio = quantile(r, 0.5);
    out.low = quantile(r, 0.25);
    out.high = quantile(r, 0.75);
    return out;
}

// "ratio 1.08 (turns 1.02-1.15)"
inline void print_ratio(const char* what, const Ratio& r, double goal = 0, bool* missed = nullptr)
{
    const bool ok = goal <= 0 || r.ratio <= goal;
    std::printf("%-52s ours %9.3f ms  bare %9.3f ms  ratio %6.2f (turns %5.2f-%5.2f)", what, r.ours_ms, r.bare_ms,
                r.ratio, r.low, r.high);
    if (goal > 0)
        std::printf("  goal <= %.2f %s", goal, ok ? "ok" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
    if (!ok && missed)
        *missed = true;
}

} // namespace bench
