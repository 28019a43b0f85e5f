/*
 * Generates the data set file by file under one root folder: font, sprite bitmaps, theater tiles,
 * settings text, scenarios. The same list of theater designs supplies the paths the tiles are
 * written to and the paths the settings text refers to, so the two agree. Each step reports
 * through a bool and a shared error string, and the first failure ends the run, leaving the files
 * written before it in place.
 */
#include "tools/demo_data/demo_data_set.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <set>

#include "tools/demo_data/bmp_writer.h"
#include "tools/demo_data/scenario_design.h"
#include "tools/demo_data/sprite_art.h"

namespace demo_data {

namespace fs = std::filesystem;

namespace {

// The two overloads below end up here. The error string is only touched on failure, and the
// message carries the path concerned.
bool write_file(const fs::path& path, const void* data, size_t size, std::string& error) {
    std::error_code ec;
    // A folder that already exists is no error here, so this can run again for each file in the
    // same folder.
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes what is still buffered, so the test after it also catches a late write error
    // such as a full disk. A failed open leaves the stream in a failed state too, which lets this
    // one check cover open, write and close.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool write_file(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    return write_file(path, bytes.data(), bytes.size(), error);
}

bool write_file(const fs::path& path, const std::string& text, std::string& error) {
    return write_file(path, text.data(), text.size(), error);
}

// Gives at least two upper-case hex digits: 5 becomes "05", 255 "FF" and 256 "100". A 16-bit
// number needs at most four digits, so the buffer has room to spare.
std::string hex_key(uint16_t number) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", number);
    return buf;
}

}  // namespace

// Builds the text in memory only. Template paths are written relative to the data folder with a
// leading "./", and the section order follows the order of the theaters passed in.
std::string vorlex_ini_text(const std::vector<TheaterDesign>& theaters) {
    std::string out;
    auto line = [&](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    line("; The editor's settings for the demo data set.");
    line("[IniEditMessage]");
    line("1=Written by vorlex, the scenario editor.");
    // No ";" in a value: the INI reader takes it for the start of a comment.
    line("2=Object sections are regenerated, all other sections are kept as loaded.");
    line("");
    for (const TheaterDesign& t : theaters) {
        line("[" + t.mapping_section + "]");
        for (const TemplateDesign& d : t.templates) line(hex_key(d.number) + "=./" + d.path);
        // Cleared ground gets the clear ground's file, so a deleted tile
        // looks like the ground around it.
        for (const TemplateDesign& d : t.templates)
            if (d.number == t.clear_ground) line(hex_key(tmpl::cleared) + "=./" + d.path);
        line("");
    }
    line("[UnknownTiles]");
    for (const TheaterDesign& t : theaters) line(t.key + "=./" + t.fallback_path);
    line("");
    // What the land characters of the demo's tiles mean, for vorlex --check;
    // the interior's floor is ground like any other.
    line("[LandKinds]");
    const std::pair<uint8_t, const char*> kinds[] = {
        {land::clear, "Clear"}, {land::road, "Road"}, {land::rough, "Rough"}, {land::beach, "Beach"},
        {land::water, "Water"}, {land::rock, "Rock"}, {land::wall, "Wall"},   {land::floor, "Clear"},
    };
    for (const auto& [land_char, kind] : kinds) line(hex_key(land_char) + "=" + kind);
    // The editor places a whole template in this shape; temperate and snow
    // share their numbers, so each number is listed once.
    line("[TemplateSizes]");
    // Shared by both loops below, so a number stays unique across all theaters and the
    // cleared-ground entries as well.
    std::set<uint16_t> sized;
    // The first template seen with a number decides its shape. A template 3 that is 2 wide and 1
    // high gives "03=2,1", and a later template 3 adds no line, even if its size differs.
    auto size = [&](uint16_t number, const TemplateDesign& d) {
        if (sized.insert(number).second)
            line(hex_key(number) + "=" + std::to_string(d.width) + "," + std::to_string(d.height));
    };
    for (const TheaterDesign& t : theaters)
        for (const TemplateDesign& d : t.templates) size(d.number, d);
    // Cleared ground has the shape of the clear ground whose file it takes.
    for (const TheaterDesign& t : theaters)
        for (const TemplateDesign& d : t.templates)
            if (d.number == t.clear_ground) size(tmpl::cleared, d);
    line("");
    return out;
}

// On success bytes holds the decompressed font; on every failure it is empty, so a caller can't
// pick up a partial font.
bool read_console_font(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) {
        error = "console font " + path + " not found (Debian ships it in the package console-setup-linux)";
        return false;
    }
    uint8_t buf[4096];
    // gzread gives the byte count, 0 at the end and a negative value on an error. The loop stops
    // on either of the last two, so n must be kept to tell them apart afterwards.
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    const bool failed = n < 0;
    gzclose(in);
    // The length tests come first so that the indexing can't run past a short or empty result.
    // They also require room for the format's fixed header, 4 bytes for the first version and 32
    // for the second.
    const bool psf1 = bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04;
    const bool psf2 =
        bytes.size() >= 32 && bytes[0] == 0x72 && bytes[1] == 0xb5 && bytes[2] == 0x4a && bytes[3] == 0x86;
    if (failed || !(psf1 || psf2)) {
        error = "console font " + path + " is not a gzip-compressed PSF font";
        bytes.clear();
        return false;
    }
    return true;
}

bool write_demo_data(const std::string& dir, const DemoDataOptions& options, std::string& error) {
    const fs::path root(dir);
    std::vector<uint8_t> font;
    // The font comes first: without it there is no point writing the rest.
    if (!read_console_font(options.console_font, font, error)) return false;
    if (!write_file(root / "vorlex.fnt", font, error)) return false;

    const DemoPalette& palette = demo_palette();
    for (const BitmapFile& f : sprite_bitmaps())
        if (!write_file(root / f.path, encode_bmp8(f.image, palette), error)) return false;

    // Kept in a local because the tiles are written from it here and the settings text is built
    // from it afterwards.
    const std::vector<TheaterDesign> theaters = theater_designs();
    for (const TheaterDesign& t : theaters) {
        if (!write_file(root / t.fallback_path, encode_bmp8(t.fallback, palette), error)) return false;
        for (const TemplateDesign& d : t.templates)
            if (!write_file(root / d.path, encode_template_file(d), error)) return false;
    }
    if (!write_file(root / "vorlex.ini", vorlex_ini_text(theaters), error)) return false;

    // The fixture scenario replaces the demo scenarios; it isn't added to them.
    std::vector<ScenarioDesign> scenarios;
    if (options.scenarios == ScenarioSet::fixture)
        scenarios.push_back(fixture_scenario());
    else
        scenarios = demo_scenarios();
    for (const ScenarioDesign& s : scenarios)
        if (!write_file(root / s.file_name, scenario_text(s), error)) return false;
    return true;
}

}  // namespace demo_data
