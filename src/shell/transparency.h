#pragma once
// The transparency setting TM of section PFSZ: the transparency slider's
// position 0..200, applied as alpha = 255 - position to the main window and
// its menus. Missing, it is "255", which gives alpha 0: the engine's opaque.
namespace shell {

inline constexpr int max_transparency = 200;

// The alpha that a stored TM gives. The default 255 gives 0 (opaque); any
// other value above 200, which only a hand edit can store, counts as 200, so
// the window never becomes nearly invisible.
int alpha_for_stored_transparency(long long stored);

// Where the slider shows a stored TM: the position whose alpha looks the same
// (255 and negative values are opaque, the left end; above 200 the right end).
int slider_position_for_stored_transparency(long long stored);

} // namespace shell
