/*
 * Draws a labelled box as a stand-alone sprite, with letters taken from small bitmaps in the code.
 * The colours are looked up in the screen's palette first and the sprite is given that same
 * palette, so the indices written mean the same colours in both. The box is painted before the
 * text, since the letters overwrite its pixels and leave the gaps between their strokes as they
 * are. Sizes too small for a box or for one letter return early with what is drawn so far.
 */
#include "editor/graphics/built_in_sprite.h"

#include <algorithm>
#include <string>

#include "editor/graphics/built_in_tile.h"

namespace vorlex::graphics {

namespace {

constexpr int glyph_width = 3, glyph_height = 5;
// One blank column between letters and one blank row between lines.
constexpr int glyph_advance = glyph_width + 1, line_advance = glyph_height + 1;

// Capitals and digits, a row of three pixels a character.
constexpr const char* letters[26][glyph_height] = {
    {"XXX", "X.X", "XXX", "X.X", "X.X"}, {"XX.", "X.X", "XX.", "X.X", "XX."}, {"XXX", "X..", "X..", "X..", "XXX"},
    {"XX.", "X.X", "X.X", "X.X", "XX."}, {"XXX", "X..", "XX.", "X..", "XXX"}, {"XXX", "X..", "XX.", "X..", "X.."},
    {"XXX", "X..", "X.X", "X.X", "XXX"}, {"X.X", "X.X", "XXX", "X.X", "X.X"}, {"XXX", ".X.", ".X.", ".X.", "XXX"},
    {"..X", "..X", "..X", "X.X", "XXX"}, {"X.X", "X.X", "XX.", "X.X", "X.X"}, {"X..", "X..", "X..", "X..", "XXX"},
    {"X.X", "XXX", "XXX", "X.X", "X.X"}, {"XX.", "X.X", "X.X", "X.X", "X.X"}, {"XXX", "X.X", "X.X", "X.X", "XXX"},
    {"XXX", "X.X", "XXX", "X..", "X.."}, {"XXX", "X.X", "X.X", "XXX", "..X"}, {"XX.", "X.X", "XX.", "X.X", "X.X"},
    {"XXX", "X..", "XXX", "..X", "XXX"}, {"XXX", ".X.", ".X.", ".X.", ".X."}, {"X.X", "X.X", "X.X", "X.X", "XXX"},
    {"X.X", "X.X", "X.X", "X.X", ".X."}, {"X.X", "X.X", "XXX", "XXX", "X.X"}, {"X.X", "X.X", ".X.", "X.X", "X.X"},
    {"X.X", "X.X", ".X.", ".X.", ".X."}, {"XXX", "..X", ".X.", "X..", "XXX"},
};
constexpr const char* digits[10][glyph_height] = {
    {"XXX", "X.X", "X.X", "X.X", "XXX"}, {".X.", "XX.", ".X.", ".X.", "XXX"}, {"XXX", "..X", "XXX", "X..", "XXX"},
    {"XXX", "..X", ".XX", "..X", "XXX"}, {"X.X", "X.X", "XXX", "..X", "..X"}, {"XXX", "X..", "XXX", "..X", "XXX"},
    {"XXX", "X..", "XXX", "X.X", "XXX"}, {"XXX", "..X", "..X", "..X", "..X"}, {"XXX", "X.X", "XXX", "X.X", "XXX"},
    {"XXX", "X.X", "XXX", "..X", "XXX"},
};

// The rows of a character's glyph, or nullptr for one drawn as a blank.
const char* const* glyph(char c) {
    // Lower case is folded to capitals, so the font needs no letters of its own for it.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    if (c >= '0' && c <= '9') return digits[c - '0'];
    return nullptr;
}

// Sets just the strokes, so the background shows through the rest. A character without a glyph
// draws nothing but still takes up its column, because the caller spaces letters by index.
void draw_glyph(Surface& s, int left, int top, char c, uint8_t colour) {
    const char* const* rows = glyph(c);
    if (!rows) return;
    for (int y = 0; y < glyph_height; ++y)
        for (int x = 0; x < glyph_width; ++x)
            if (rows[y][x] == 'X') s.set_pixel(left + x, top + y, colour);
}

}  // namespace

Surface built_in_type_sprite(const Surface& screen, std::string_view name, int width, int height) {
    const Palette& palette = screen.palette();
    Surface sprite(width, height);
    sprite.set_palette(palette.data(), static_cast<int>(palette.size()), 0);
    // The last row and column are never shown: the box ends one before them.
    const int right = width - 2, bottom = height - 2;
    // A side below 3 leaves no room for two rim lines.
    if (right < 1 || bottom < 1) return sprite;
    const uint8_t magenta = nearest_colour(palette, Rgb{255, 0, 255}), black = nearest_colour(palette, Rgb{0, 0, 0});
    const uint8_t white = nearest_colour(palette, Rgb{255, 255, 255});
    for (int y = 0; y <= bottom; ++y)
        for (int x = 0; x <= right; ++x)
            sprite.set_pixel(x, y, x == 0 || y == 0 || x == right || y == bottom ? black : magenta);

    // Inside the rim, one blank pixel from it on every side.
    const int inner_width = right - 1, inner_height = bottom - 1;
    // k letters take 4k - 1 pixels and need a blank one on either side, which gives k =
    // (inner_width - 1) / 4. A width of 24 has right 22 and inner_width 21, so 20 / 4 = 5 letters
    // fit; a height of 24 gives 20 / 6 = 3 lines.
    const int per_line = (inner_width - 1) / glyph_advance, max_lines = (inner_height - 1) / line_advance;
    if (per_line < 1 || max_lines < 1 || name.empty()) return sprite;
    // Rounds up: 8 letters at 5 a line need (8 + 4) / 5 = 2 lines.
    const int needed =
        static_cast<int>((name.size() + static_cast<size_t>(per_line) - 1) / static_cast<size_t>(per_line));
    // Never above needed, so the start passed to substr below stays inside the name.
    const int lines = std::min(needed, max_lines);
    const int block_height = lines * line_advance - 1;
    const int top = 1 + (inner_height - block_height) / 2;
    for (int line = 0; line < lines; ++line) {
        const std::string_view text = name.substr(static_cast<size_t>(line * per_line), static_cast<size_t>(per_line));
        const int line_width = static_cast<int>(text.size()) * glyph_advance - 1;
        // Each line is centred by its own length, so a short last line sits in the middle. Four
        // letters are 15 wide, and in an inner width of 21 they start at 1 + 6 / 2 = 4.
        const int left = 1 + (inner_width - line_width) / 2;
        for (size_t i = 0; i < text.size(); ++i)
            draw_glyph(sprite, left + static_cast<int>(i) * glyph_advance, top + line * line_advance, text[i], white);
    }
    return sprite;
}

}  // namespace vorlex::graphics
