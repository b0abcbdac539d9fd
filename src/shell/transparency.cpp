#include "shell/transparency.h"

#include <algorithm>
#include <climits>

namespace shell {

namespace {
constexpr long long default_transparency = 255;
}

int alpha_for_stored_transparency(long long stored)
{
    if (stored != default_transparency && stored > max_transparency)
        stored = max_transparency;
    // Far below zero the alpha is far above 255: opaque all the same, and
    // kept within an int.
    return static_cast<int>(255 - std::max<long long>(stored, INT_MIN / 2));
}

int slider_position_for_stored_transparency(long long stored)
{
    if (stored == default_transparency || stored < 0)
        return 0;
    return static_cast<int>(std::min<long long>(stored, max_transparency));
}

} // namespace shell
