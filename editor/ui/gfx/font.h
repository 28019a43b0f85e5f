#pragma once
// Bitmap fonts from Linux console font files (PSF1 and PSF2, uncompressed),
// with their Unicode tables. Text is drawn in one colour over what is there.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/ui/gfx/surface.h"

namespace vorlex::ui {

class Font {
public:
    // Parses a PSF1 or PSF2 file. On failure answers false and sets error to a
    // short reason ("not a console font file", "truncated glyph table", ...).
    bool parse(const std::vector<uint8_t>& bytes, std::string& error);
    // Reads and parses a file; a missing file answers false with "file not found".
    bool load_file(const std::string& path, std::string& error);

    bool loaded() const { return glyph_count_ > 0; }
    int height() const { return height_; }
    int glyph_width() const { return width_; }
    // Width in pixels of text drawn with this font (every glyph is glyph_width wide).
    int text_width(std::string_view text) const;
    // The rectangle text covers when drawn with its top-left at (x, y).
    Rect text_bounds(int x, int y, std::string_view text) const;
    // Draws text with its top-left at (x, y) in colour; answers the width drawn.
    // Bytes are taken as Latin-1 characters and found through the Unicode table.
    int draw(Surface& dst, int x, int y, std::string_view text, uint8_t colour) const;

private:
    int glyph_for(uint8_t ch) const;

    int width_ = 0, height_ = 0, glyph_count_ = 0, bytes_per_row_ = 0;
    std::vector<uint8_t> glyphs_;                // glyph_count_ * height_ * bytes_per_row_
    std::unordered_map<uint32_t, int> unicode_;  // code point -> glyph
};

}  // namespace vorlex::ui
