#pragma once
// The game's palette files (.PAL): 256 entries of red, green and blue, one
// byte each holding a six-bit value (0..63) as the VGA hardware takes it.
// Strict about the length (a file shorter than 768 bytes is refused; bytes
// after the first 768 are not read, as the game reads no more); lenient about
// the values, as the hardware is: only their low six bits count.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/ui/gfx/surface.h"

namespace vorlex::graphics {

constexpr size_t palette_file_size = 768;

enum class PaletteError {
    none,
    too_short,  // fewer than 768 bytes
};

// The eight-bit value the game makes of a stored one: the low six bits shifted
// up by two, so 63 gives 252 (the two low bits stay 0, as on the game's screen).
inline uint8_t widen_six_bit(uint8_t stored) { return static_cast<uint8_t>((stored & 0x3F) << 2); }

// Reads the palette in bytes into out, widened to eight bits. On failure out
// is left all black and the reason is answered.
PaletteError read_palette_file(const std::vector<uint8_t>& bytes, vorlex::ui::Palette& out);

}  // namespace vorlex::graphics
