#pragma once
// What the screen tests share: a display without a backend behind it, a
// screen on it, a font whose drawn text can be told from what was there, and
// plain surfaces.
#include <memory>
#include <vector>

#include "editor/ui/gfx/font.h"
#include "editor/ui/widgets/screen.h"
#include "tests/support/test_platform.h"

using namespace vorlex::ui;

// A screen on a TestPlatform that counts its shutdowns when given a counter
// (the test fails if it cannot be made).
std::unique_ptr<Screen> test_screen(int* shutdowns = nullptr);

// An 8 x 8 console font whose every glyph is a checkerboard starting with a
// set pixel at its top left: set pixels show the text colour, the others what
// was beneath.
Font checker_font();

// A w x h surface of one colour.
Surface solid(int w, int h, uint8_t colour);

// The pixels of a rectangle of s, row by row; without one, all of s.
std::vector<uint8_t> pixels_of(const Surface& s, Rect r);
std::vector<uint8_t> pixels_of(const Surface& s);
