/*
 * Builds scenario texts for tests and works out the digest that belongs to them. A Scene holds
 * sections of plain lines beside two byte layers, for the map and the overlay; tests start from a
 * small ready-made one and change it by key or by cell. scenario_text then packs the layers into
 * Base64 lines, adds them as sections and writes everything out in the form asked for. The digest
 * is taken over the sections as the game model reads them back, so it comes last, once the rest of
 * the text is complete.
 */
#include "tests/scenario/meaning_fixture.h"

#include <nettle/sha1.h>

#include <algorithm>

#include "decoder/base64.h"
#include "decoder/pack_encoder.h"
#include "tests/support/game_ini_model.h"

namespace {

// One per cell of a 128 by 128 grid. The map layer has two bytes of template number for each cell
// first, then one tile byte for each.
constexpr int cells = 16384;
constexpr size_t block = 8192;

// A line with no "=" is its own key, since substr then takes all of it.
std::string key_of(const std::string& line) { return line.substr(0, line.find('=')); }

// One block as fills for runs of four or more equal bytes and literals of
// at most 63 bytes between them, then the end command.
std::vector<uint8_t> fill_chunk(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> literal;
    auto flush = [&] {
        for (size_t at = 0; at < literal.size(); at += 63) {
            const size_t n = std::min<size_t>(63, literal.size() - at);
            // The count shares its byte with the 0x80 flag, hence the limit of 63. It is at least
            // 1 here, as a count of 0 would be the end command.
            out.push_back(static_cast<uint8_t>(0x80 | n));
            out.insert(out.end(), literal.begin() + static_cast<long>(at), literal.begin() + static_cast<long>(at + n));
        }
        literal.clear();
    };
    for (size_t i = 0; i < size;) {
        size_t run = 1;
        while (i + run < size && data[i + run] == data[i]) ++run;
        if (run >= 4) {
            // Pending literals come before the run in the data, so they must be written out first.
            // The run length takes two bytes, low one first, which is ample for a block of 8192.
            flush();
            out.insert(out.end(), {0xFE, static_cast<uint8_t>(run & 0xFF), static_cast<uint8_t>(run >> 8), data[i]});
        } else {
            literal.insert(literal.end(), data + i, data + i + run);
        }
        i += run;
    }
    flush();
    out.push_back(0x80);
    return out;
}

}  // namespace

// Gives every cell the template number 0xFFFF; the tile bytes behind the numbers are not touched.
Scene::Scene() { std::fill(map_layer.begin(), map_layer.begin() + 2 * cells, 0xFF); }

// Adds the section at the end if there is none of that name. The reference points into the vector,
// so it must not be used after another section has been added.
FixtureSection& Scene::section(const std::string& name) {
    for (FixtureSection& s : sections)
        if (s.name == name) return s;
    sections.push_back(FixtureSection{name, {}});
    return sections.back();
}

// Replaces the first line with this key where it stands, so the order of lines is kept, and
// appends when there is none.
void Scene::set(const std::string& section_name, const std::string& key, const std::string& value) {
    FixtureSection& s = section(section_name);
    for (std::string& line : s.lines)
        if (key_of(line) == key) {
            line = key + "=" + value;
            return;
        }
    s.lines.push_back(key + "=" + value);
}

// Removes every line with the key, where set changes only the first.
void Scene::erase(const std::string& section_name, const std::string& key) {
    std::vector<std::string>& lines = section(section_name).lines;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const std::string& l) { return key_of(l) == key; }),
                lines.end());
}

// Cell (40, 40) is 40 * 128 + 40 = 5160, so its number goes to bytes 10320 and 10321, low byte
// first, and its tile to 32768 + 5160 = 37928. Both coordinates must be 0 to 127; nothing checks
// them.
void Scene::set_template(int x, int y, uint16_t number, uint8_t tile) {
    const size_t c = static_cast<size_t>(y * 128 + x);
    map_layer[2 * c] = static_cast<uint8_t>(number & 0xFF);
    map_layer[2 * c + 1] = static_cast<uint8_t>(number >> 8);
    map_layer[2 * cells + c] = tile;
}

void Scene::set_overlay(int x, int y, uint8_t value) { overlay_layer[static_cast<size_t>(y * 128 + x)] = value; }

Scene small_scene() {
    Scene s;
    s.sections = {
        {"Basic", {"Name=Test", "Player=Greece", "ToCarryOver=yes"}},
        {"Map", {"Theater=TEMPERATE", "X=1", "Y=1", "Width=64", "Height=64"}},
        {"General", {"Crush=1.5", "BuildSpeed=.8"}},
        // raid's trigger is win1 (position 0); win1's action takes team raid.
        {"TeamTypes", {"raid=2,0,7,0,0,1,0,1,3TNK:2,1,0:0"}},
        {"Trigs",
         {"win1=0,2,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1", "lose1=0,2,0,0,1,-1,0,0,-1,0,5,0,0,-1,0,-1,-1,-1"}},
        {"Waypoints", {"0=1000", "98=1001"}},
        {"CellTriggers", {"2000=win1"}},
        {"TERRAIN", {"3000=T01", "3010=T03"}},
        {"UNITS", {"0=Greece,1TNK,256,1100,0,Guard,None", "1=Greece,JEEP,256,1500,0,Guard,None"}},
        {"SHIPS", {"0=Greece,DD,256,4000,64,Guard,None", "1=Greece,PT,256,4010,0,Guard,None"}},
        {"INFANTRY", {"0=Greece,E1,256,1200,0,Guard,0,None", "1=Greece,E2,256,1210,2,Guard,0,None"}},
        {"STRUCTURES", {"0=Greece,POWR,256,1300,0,None,1,0", "1=Greece,SILO,256,1320,0,None,1,0"}},
        {"SMUDGE", {"1400=CR1,1400,0"}},
        {"Base", {"Player=Greece", "000=POWR,1300", "Count=1"}},
        {"Briefing", {"1=Hold the bridge."}},
    };
    for (int x = 10; x < 14; ++x) s.set_template(x, 20, 3, static_cast<uint8_t>(x - 10));
    s.set_template(40, 40, 0x1A, 2);
    s.set_overlay(30, 30, 5);
    s.set_overlay(31, 30, 5);
    return s;
}

std::vector<std::string> pack_lines(bool map, const std::vector<uint8_t>& layer, PackForm form, size_t width) {
    const decoder::PackKind kind = map ? decoder::PackKind::map : decoder::PackKind::overlay;
    std::string base64;
    if (form == PackForm::encoder) {
        // The encoder's lines come already numbered and cut, so their keys are dropped and the
        // rest joined, to be cut again at the width asked for. Only the first "=" ends the key;
        // Base64 padding stays.
        for (const std::string& line : decoder::encode_pack_lines(kind, layer)) base64 += line.substr(line.find('=') + 1);
    } else {
        std::vector<uint8_t> bytes;
        for (size_t at = 0; at < layer.size(); at += block) {
            const size_t n = std::min(block, layer.size() - at);
            const std::vector<uint8_t> chunk = fill_chunk(layer.data() + at, n);
            // Each chunk is preceded by its packed size and its unpacked size, two bytes each, low
            // byte first. A full block of one value packs to 5 bytes, so its header is 05 00 00
            // 20.
            for (const size_t v : {chunk.size(), n}) {
                bytes.push_back(static_cast<uint8_t>(v & 0xFF));
                bytes.push_back(static_cast<uint8_t>(v >> 8));
            }
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        }
        base64 = decoder::base64_encode(bytes.data(), bytes.size());
    }
    std::vector<std::string> lines;
    // Keys count from 1. The width must not be 0, or the loop would never advance.
    for (size_t at = 0; at < base64.size(); at += width)
        lines.push_back(std::to_string(lines.size() + 1) + "=" + base64.substr(at, width));
    return lines;
}

std::string scenario_text(const Scene& scene, const TextForm& form) {
    std::vector<FixtureSection> sections = scene.sections;
    sections.push_back({"MapPack", pack_lines(true, scene.map_layer, form.pack, form.pack_width)});
    sections.push_back({"OverlayPack", pack_lines(false, scene.overlay_layer, form.pack, form.pack_width)});
    // Put in front before any reversal, so a reversed text has its digest section last.
    if (form.digest != DigestForm::none) sections.insert(sections.begin(), {"Digest", {"1=stale"}});
    if (form.reversed) std::reverse(sections.begin(), sections.end());
    std::string text;
    for (const std::string& line : form.banner) text += line + form.line_end;
    for (const FixtureSection& s : sections) {
        text += "[" + s.name + "]" + form.line_end;
        // Not in the packs: the decoder takes a line without "=" there as Base64.
        if (form.comments && s.name.find("Pack") == std::string::npos) text += "; " + s.name + form.line_end;
        for (const std::string& line : s.lines) text += line + form.line_end;
        text += form.line_end;
    }
    if (form.digest == DigestForm::fresh) {
        // The placeholder can stand in the text while the digest is computed, because game_digest
        // skips that section; swapping in the result does not alter what was hashed.
        const size_t at = text.find("1=stale");
        text.replace(at, 7, "1=" + game_digest(text));
    }
    return text;
}

// Hashes each section as a header, its entries and a blank line, always with \r\n, so the line
// ends of the text itself do not carry over. Without any section but the digest it returns an
// empty string, not the hash of nothing.
std::string game_digest(const std::string& text) {
    std::string canonical;
    bool any = false;
    for (const GameSection& s : read_as_game(text)) {
        if (s.name == "Digest") continue;
        any = true;
        canonical += "[" + s.name + "]\r\n";
        for (const auto& [key, value] : s.entries) canonical += key + "=" + value + "\r\n";
        canonical += "\r\n";
    }
    if (!any) return "";
    return digest_of_canonical(canonical);
}

std::string digest_of_canonical(std::string_view canonical) {
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, canonical.size(), reinterpret_cast<const uint8_t*>(canonical.data()));
    uint8_t hash[SHA1_DIGEST_SIZE];
    sha1_digest(&sha, SHA1_DIGEST_SIZE, hash);
    return decoder::base64_encode(hash, sizeof hash);
}

// Returns an empty string both when the section is missing and when it has no key 1.
std::string game_stored_digest(const std::string& text) {
    const std::vector<GameSection> sections = read_as_game(text);
    const GameSection* digest = game_section(sections, "Digest");
    if (!digest) return "";
    for (const auto& [key, value] : digest->entries)
        if (key == "1") return value;
    return "";
}
