#pragma once
// A model of how the game reads a decoded pack, written from its rules and
// sharing nothing with our decoder: one buffer of 8192 + 65 bytes serves every
// chunk and is never cleared; each chunk's compressed bytes are copied to its
// end and expanded in place from its start, and the chunk gives the first
// <uncompressed size> bytes of the buffer, whatever the commands wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the game makes of a pack: the layer bytes, or why it cannot read it.
struct GameRead {
    std::vector<uint8_t> bytes;  // layer_size bytes; empty on a fault
    std::string fault;           // "" when read; else the reason, e.g. "reads past the buffer"
    size_t chunk = 0;            // 1-based chunk of the fault
};

// Reads chunks of the pack until layer_size bytes are out. The buffer starts
// filled with a pattern of non-zero bytes, so output no command wrote shows.
// Copies that read a byte no command wrote (a relative distance of 0, an
// absolute source at or past the output position) are faults, since what
// the game sees there depends on earlier chunks.
GameRead game_read_pack(const std::vector<uint8_t>& pack, size_t layer_size);

// A scenario's pack as the game finds and reads it: the values of the first
// kept section of exactly that name ("MapPack", "OverlayPack") joined in file
// order, keys ignored, Base64-decoded and read as above. Without that section
// the fault is "no section".
GameRead game_read_scenario_pack(std::string_view scenario_text, const char* section, size_t layer_size);
