#pragma once
// Small scenarios for the tests of comparing, printing and merging by
// meaning: sections held as lines, the two layers as bytes, and the text
// written out in any of the forms the game reads alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FixtureSection {
    std::string name;
    std::vector<std::string> lines;  // "key=value", as written
};

struct Scene {
    std::vector<FixtureSection> sections;  // in file order, without the packs and [Digest]
    std::vector<uint8_t> map_layer = std::vector<uint8_t>(3 * 16384, 0);
    std::vector<uint8_t> overlay_layer = std::vector<uint8_t>(16384, 0xFF);

    Scene();  // clear ground: template FFFF and tile 0 everywhere

    FixtureSection& section(const std::string& name);  // found, or added at the end
    // Sets key's line (the first with that key), or adds it.
    void set(const std::string& section_name, const std::string& key, const std::string& value);
    void erase(const std::string& section_name, const std::string& key);
    void set_template(int x, int y, uint16_t number, uint8_t tile);
    void set_overlay(int x, int y, uint8_t value);
};

// A small mission with something of every kind the game reads: [Basic],
// [Map], a rule section, teams and triggers that refer to each other,
// waypoints, cell triggers, an object of each kind, a build list, a
// briefing, and a few templates and overlays.
Scene small_scene();

// How the packs' chunks are written.
enum class PackForm {
    encoder,  // as the editor's encoder writes them
    fills,    // runs as fill commands, the rest as literals: other bytes, same layers
};
enum class DigestForm { none, fresh, stale };

struct TextForm {
    std::string line_end = "\r\n";
    std::vector<std::string> banner;  // comment lines before the first section
    bool reversed = false;            // the sections in the opposite order
    size_t pack_width = 70;           // Base64 characters per pack line
    PackForm pack = PackForm::encoder;
    DigestForm digest = DigestForm::fresh;
    bool comments = false;  // a comment line inside each section but the packs
};

std::string scenario_text(const Scene& scene, const TextForm& form = {});

// The layer's pack section body lines for a pack form and width.
std::vector<std::string> pack_lines(bool map, const std::vector<uint8_t>& layer, PackForm form, size_t width);

// The digest of a canonical text ("[name]\r\n", "key=value\r\n" per
// entry, "\r\n"): Base64 of its SHA-1, hashed here on its own.
std::string digest_of_canonical(std::string_view canonical);
// The [Digest] the game computes for text, from its own reading of the
// text (the INI model) and SHA-1; "" when the game sees no other section.
std::string game_digest(const std::string& text);
// Key 1 of the first [Digest] the game keeps; "" when there is none.
std::string game_stored_digest(const std::string& text);
