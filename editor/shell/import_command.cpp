/*
 * Builds an editor data folder from the archives of an installed game. run_import_command checks
 * the folders, opens the archives and hands them to an Importer, which assembles each output file
 * in memory, starting from generated artwork and replacing it with the game's where that can be
 * read. Only then are folders made and the whole set written through the atomic writer. A report
 * written with the set lists its files; the next import reads that list to tell its own files from
 * foreign ones and to remove those no longer produced.
 */
#include "editor/shell/import_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "core/ascii.h"
#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "editor/graphics/art_names.h"
#include "editor/graphics/mix_search.h"
#include "editor/graphics/palette_file.h"
#include "editor/graphics/shape_file.h"
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/still_frame.h"
#include "editor/graphics/template_file.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/type_tables.h"
#include "tools/demo_data/bmp_writer.h"
#include "tools/demo_data/demo_data_set.h"
#include "tools/demo_data/sprite_art.h"
#include "tools/demo_data/theater_templates.h"

namespace vorlex::shell {

using namespace vorlex::graphics;
namespace fs = std::filesystem;

namespace {

// Far above the game's largest shape or template, so that a damaged entry
// cannot claim the memory of the machine.
constexpr size_t art_file_limit = 16 * core::mebibyte;

// This table and the section, template folder and variant folder tables below are parallel: one
// index, the value of ArtTheater, selects the same theater in each. A change of order in one must
// be made in all, and in palettes_ and mappings_.
constexpr const char* theater_keys[] = {"TEMPERATE", "SNOW", "INTERIOR"};
constexpr const char* theater_sections[] = {"TemperateMappings", "SnowMappings", "InteriorMappings"};
constexpr const char* template_folders[] = {"templates/temperat", "templates/snow", "templates/interior"};
// Where the variants of per-theater art go; temperate art is the common set.
constexpr const char* variant_folders[] = {"", "snow/", "interior/"};
// What the deleting of a tile writes; the game draws it as CLEAR1.
constexpr int cleared_template = 0xFF;
// The game's shadow index: the game darkens the ground under it, which the
// editor's bitmaps cannot say, so it is left out.
constexpr uint8_t shadow_index = 4;

// The game's land values and what each is to the editor.
constexpr const char* land_names[16] = {"Clear", "Clear", "Clear", "Clear", "Clear", "Clear", "Beach", "Clear",
                                        "Rock",  "Road",  "Water", "River", "Clear", "Clear", "Rough", "Clear"};

// The civilians the game draws through a recolour of another's shape: pairs
// of index -> index, the other indices unchanged.
struct Recolour {
    // Compared exactly with the type's own name, not with the name of the shape file it borrows.
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
};
const std::vector<Recolour>& civilian_recolours() {
    static const std::vector<Recolour> table = {
        {"C2", {{7, 209}, {14, 12}, {118, 187}, {119, 188}, {159, 209}, {187, 167}, {188, 13}}},
        {"C4", {{7, 187}, {109, 118}, {111, 119}, {206, 188}, {210, 182}}},
        {"C5", {{7, 109}, {12, 131}, {109, 177}, {111, 178}, {200, 111}, {206, 111}, {210, 182}}},
        {"C6", {{7, 120}, {14, 238}, {118, 236}, {119, 206}, {159, 111}}},
        {"C7", {{14, 131}, {118, 157}, {119, 212}, {159, 7}, {187, 118}, {188, 119}}},
        {"C8", {{7, 182}, {14, 131}, {118, 215}, {119, 7}, {159, 182}, {187, 198}, {188, 199}, {200, 111}}},
        {"C9", {{14, 7}, {118, 163}, {119, 165}, {159, 200}, {187, 111}, {188, 13}}},
        {"C10", {{7, 137}, {14, 15}, {118, 129}, {119, 131}, {159, 137}, {187, 163}, {188, 165}}},
    };
    return table;
}

// The index table of name's picture: the identity, or its civilian recolour.
std::array<uint8_t, 256> colour_table(std::string_view name) {
    // Starts as the identity, so an index without a pair keeps its colour and a name without a
    // recolour is drawn unchanged.
    std::array<uint8_t, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
    // Each pixel is looked up once, so pairs do not chain. C2 has 118 -> 187 and 187 -> 167: a
    // pixel of 118 becomes 187 and stays there, and only an original 187 becomes 167.
    for (const Recolour& r : civilian_recolours())
        if (name == r.name)
            for (const auto& [from, to] : r.pairs) table[from] = to;
    return table;
}

size_t index_of(ArtTheater t) { return static_cast<size_t>(t); }

std::string failure_line(const std::string& subject, const std::string& words) {
    return "vorlex: " + subject + ": " + words + "\n";
}

// Writes at least two uppercase digits, the key form used in the sections of vorlex.ini: 10 gives
// "0A" and 255 gives "FF".
std::string hex_key(int number) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", number);
    return buf;
}

// The editor's file of each terrain type, in its own order (T.., TC..,
// MINE, BOXES.., ICE..), and the name of that object.
struct TerrainSlot {
    // Relative to the data folder, like the keys of Importer::files; terrain_slots cuts the first
    // two characters off the sprite path to get it.
    std::string path;
    std::string name;
};
std::vector<TerrainSlot> terrain_slots() {
    std::vector<TerrainSlot> slots;
    for (int type = 0; type < terrain_sprite_count; ++type)
        slots.push_back({terrain_sprite_path(type).substr(2), scenario::TypeTables::terrain.name_or_empty(type)});
    return slots;
}

// Copies the colours entry by entry, so a pixel index means the same colour in both palette types.
demo_data::DemoPalette demo_palette_of(const ui::Palette& palette) {
    demo_data::DemoPalette out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = {palette[i].red, palette[i].green, palette[i].blue};
    return out;
}

// The generator's picture in the colours of palette: each index but the
// see-through 0 becomes the one whose colour in palette is nearest to its
// colour in the demo palette, so markers and window parts look as designed.
// Entry 255 is left out: the editor does not set it.
demo_data::Image8 in_palette(const demo_data::Image8& image, const demo_data::DemoPalette& palette) {
    const demo_data::DemoPalette& demo = demo_data::demo_palette();
    // Zero-filled and never assigned at 0, so the see-through index maps to itself.
    std::array<uint8_t, 256> nearest{};
    for (size_t from = 1; from < 256; ++from) {
        // -1 stands for no candidate yet, so the first colour tried is always accepted.
        long best = -1;
        // Starting at 1 keeps a visible pixel from turning into the see-through index, even where
        // entry 0 has the closest colour.
        for (size_t to = 1; to < 255; ++to) {
            const long dr = demo[from].red - palette[to].red, dg = demo[from].green - palette[to].green,
                       db = demo[from].blue - palette[to].blue;
            // Squared distance is enough for comparing: differences of 3, 4 and 0 give 25. On a
            // tie the lower index stays, because only a strictly smaller distance replaces the
            // best.
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) {
                best = d;
                nearest[from] = static_cast<uint8_t>(to);
            }
        }
    }
    demo_data::Image8 out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.set(x, y, nearest[image.at(x, y)]);
    return out;
}

// Holds the state of one import. build fills files and the lists for the report, and the caller
// takes them from the public fields afterwards. The private tables depend on order: palettes_ and
// rules_ must be filled before sprites are made, and mappings_ and sizes_ before the text of
// vorlex.ini is composed.
class Importer {
public:
    // Progress is shown only when stderr is a terminal, so redirected output gets no control
    // sequences.
    explicit Importer(MixSearch search) : search_(std::move(search)) { progress_ = isatty(STDERR_FILENO) == 1; }
    // Clears the progress line, also when build fails and the caller returns early.
    ~Importer() {
        if (progress_) std::fputs("\r\033[K", stderr);
    }

    // Builds every file of the data folder into files; false with err set
    // when the generator's own parts cannot be made.
    bool build(std::string& err);

    // Keyed by path relative to the data folder. A later put at the same path replaces the earlier
    // bytes, which is how the game's art takes the place of a generated picture while a failed
    // import leaves that picture standing.
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> found_names;
    // Names the game could not supply in usable form, each a line of the report; they do not make
    // the import fail.
    std::vector<std::string> missing;
    // The caller puts the checksum warnings of the archives here before build, which adds its own
    // after them.
    std::vector<std::string> warnings;

private:
    // The bytes of the game's file name; false when no archive holds it or
    // it cannot be read (then a warning says why).
    bool read(const std::string& name, std::vector<uint8_t>& bytes);
    bool read_shape(const std::string& name, ShapeFile& shape);
    // The still picture of a type from the shape file, in palette theater,
    // into path; false when the game lacks the file.
    bool write_sprite(const std::string& path, const std::string& file, const StillQuery& query, ArtTheater theater);
    // One type's sprite into each path, the common one from the first theater
    // that has it and, for per-theater art, the variants.
    void import_type(const std::vector<std::string>& paths, const ArtName& art, StillKind kind,
                     unsigned theaters = all_theaters);
    std::string image_name(const std::string& type) const;
    void import_palettes();
    void import_templates();
    std::string ini_text(const std::string& banner_source) const;
    void put(const std::string& path, std::vector<uint8_t> bytes) { files[path] = std::move(bytes); }
    void put_text(const std::string& path, const std::string& text) {
        files[path] = std::vector<uint8_t>(text.begin(), text.end());
    }

    MixSearch search_;
    bool progress_ = false;
    std::array<demo_data::DemoPalette, 3> palettes_{};
    std::array<ini::IniFile, 2> rules_;  // RULES.INI, AFTRMATH.INI
    // One map for each theater, from template number to the path as vorlex.ini spells it, with a
    // leading "./".
    std::map<int, std::string> mappings_[3];
    // Width and height of each template number, shared by all theaters; the first theater that
    // supplies a number decides.
    std::map<int, std::pair<int, int>> sizes_;
};

bool Importer::read(const std::string& name, std::vector<uint8_t>& bytes) {
    // A name that is not found returns quietly, since absence is normal here and callers decide
    // whether to list it as missing. Only a file that is found but cannot be read leaves a
    // warning.
    const MixSearch::Hit hit = search_.find(name);
    if (!hit.found()) return false;
    if (progress_) {
        const std::string from = hit.archive ? hit.archive->label() : hit.loose_path;
        std::fprintf(stderr, "\rvorlex: reading %s from %s\033[K", name.c_str(), from.c_str());
        std::fflush(stderr);
    }
    std::string where, error;
    if (!search_.read(name, art_file_limit, bytes, where, error)) {
        warnings.push_back(error);
        return false;
    }
    found_names.push_back(name);
    return true;
}

bool Importer::read_shape(const std::string& name, ShapeFile& shape) {
    std::vector<uint8_t> bytes;
    if (!read(name, bytes)) return false;
    if (const ShapeFault fault = read_shape_file(bytes, shape); fault.error != ShapeError::none) {
        warnings.push_back(name + ": " + shape_fault_text(fault));
        // read has just added this name as found; a shape that does not parse must be taken off
        // again.
        found_names.pop_back();
        return false;
    }
    return true;
}

bool Importer::write_sprite(const std::string& path, const std::string& file, const StillQuery& query,
                            ArtTheater theater) {
    ShapeFile shape;
    if (!read_shape(file, shape)) return false;
    const StillFrame still = still_frame(query);
    // The frame is computed from the type alone, so it has to be checked against what this file
    // holds. On failure nothing is put, and whatever is already stored at path remains.
    if (still.frame < 0 || static_cast<size_t>(still.frame) >= shape.frames.size()) {
        warnings.push_back(file + ": has no frame " + std::to_string(still.frame));
        return false;
    }
    // The map view never draws a sprite's last row and column: one spare each.
    demo_data::Image8 image(shape.width + 1, shape.height + 1);
    // Smudges are marks on the ground, with no shadow of their own.
    const bool has_shadow = query.kind != StillKind::smudge;
    // Chosen by the type's own name, while the file may come from an Image= key. A C2 whose image
    // is C1 is read from C1's file and still coloured with C2's table.
    const std::array<uint8_t, 256> colours = colour_table(query.name);
    // Paints one frame over what is there, from the top left corner. A second shape larger than
    // the first is cut to the first one's size, and index 0 lets the lower picture show through.
    auto draw = [&](const ShapeFile& s, int frame) {
        const std::vector<uint8_t>& px = s.frames[static_cast<size_t>(frame)];
        for (int y = 0; y < s.height && y < shape.height; ++y)
            for (int x = 0; x < s.width && x < shape.width; ++x) {
                // Frames are stored row by row: in a shape 24 wide, x 5 of row 2 is pixel 53. The
                // see-through and shadow tests use this original index, before any recolouring.
                const uint8_t c = px[static_cast<size_t>(y * s.width + x)];
                if (c != 0 && !(has_shadow && c == shadow_index)) image.set(x, y, colours[c]);
            }
    };
    draw(shape, still.frame);
    // A second layer is either another frame of the same shape, when its file name is empty, or a
    // frame of another file. If it cannot be had, the sprite is still written with its first layer
    // alone.
    if (still.has_layer) {
        ShapeFile other;
        const ShapeFile* layer = &shape;
        if (!still.layer.shape.empty()) layer = read_shape(still.layer.shape, other) ? &other : nullptr;
        if (layer && still.layer.frame >= 0 && static_cast<size_t>(still.layer.frame) < layer->frames.size())
            draw(*layer, still.layer.frame);
    }
    put(path, demo_data::encode_bmp8(image, palettes_[index_of(theater)]));
    return true;
}

std::string Importer::image_name(const std::string& type) const {
    // Walks backwards so that AFTRMATH.INI is asked before RULES.INI. An absent or empty Image=
    // falls through to the other file, and in the end to the type's own name.
    for (auto it = rules_.rbegin(); it != rules_.rend(); ++it)
        if (const std::string_view* image = it->value(type, "Image"); image && !image->empty())
            return core::ascii_uppercase(*image);
    return type;
}

void Importer::import_type(const std::vector<std::string>& paths, const ArtName& art, StillKind kind,
                           unsigned theaters) {
    // paths must hold at least one entry, because the line for a missing type names the first. The
    // query keeps the type's own name, while the file name is built from its image.
    StillQuery query;
    query.kind = kind;
    query.name = art.name;
    const std::string image = image_name(art.name);
    // Tells whether the common picture has been written. It stays false until some theater's file
    // works, so a type found only in the snow theater gets its common picture from there, in snow
    // colours, as well as its snow variant.
    bool common = false;
    std::string first_file;
    for (ArtTheater t : art_theaters) {
        if (!(theaters & theater_bit(t))) continue;
        const std::string file = art_file_name(image, art.place, t);
        if (first_file.empty()) first_file = file;
        if (!common) {
            common = true;
            bool any = false;
            // write_sprite stands before || any so that it runs for each path; the other way
            // round, the first success would skip the remaining paths.
            for (const std::string& path : paths) any = write_sprite(path, file, query, t) || any;
            if (!any) common = false;
        }
        // General art is tried once, with the first theater allowed, and gets no variants.
        if (art.place == ArtPlace::general) break;
        // Temperate is left out because its variant folder is the empty string: the variant would
        // have the same path as the common picture.
        if (t != ArtTheater::temperate)
            for (const std::string& path : paths) write_sprite(variant_folders[index_of(t)] + path, file, query, t);
    }
    // Reported only when no theater gave a common picture; a variant that is absent on its own is
    // not listed. The line shows the first file name tried and the path it was meant for.
    if (!common) missing.push_back(first_file + " (" + paths.front() + ")");
}

void Importer::import_palettes() {
    for (ArtTheater t : art_theaters) {
        std::vector<uint8_t> bytes;
        ui::Palette palette{};
        const std::string name = theater_palette(t);
        // Whichever branch runs, the theater's slot ends up filled, so later steps can encode in
        // any of the three palettes.
        if (read(name, bytes) && read_palette_file(bytes, palette) == PaletteError::none) {
            palettes_[index_of(t)] = demo_palette_of(palette);
        } else {
            // A name that no archive holds leaves bytes empty and is listed just as missing; the
            // warning is for a file that was there but did not parse.
            if (!bytes.empty()) warnings.push_back(name + ": shorter than a palette");
            palettes_[index_of(t)] = demo_data::demo_palette();
            missing.push_back(name + " (the demo set's palette)");
        }
    }
}

void Importer::import_templates() {
    // The template reader asks for a Surface. The parse serves only as a check, since the file's
    // own bytes are what gets stored, so one pixel will do.
    const Surface screen(1, 1);
    for (int number = 0; number < template_number_count; ++number) {
        for (ArtTheater t : art_theaters) {
            const std::string file = template_file_name(number, t);
            // An empty name means this number has no file in this theater, which is not a gap to
            // report.
            if (file.empty()) continue;
            std::vector<uint8_t> bytes;
            if (!read(file, bytes)) {
                missing.push_back(file);
                continue;
            }
            TemplateFile parsed;
            // The explicit size test covers the reads of bytes 8 to 11 just below.
            if (read_template_file(bytes, screen, nullptr, parsed) != TemplateError::none || bytes.size() < 12) {
                warnings.push_back(file + ": not a template file the editor can read");
                missing.push_back(file);
                continue;
            }
            // Two 16-bit little-endian values: bytes 3 and 0 give 3, bytes 2 and 1 give 2 + 256 =
            // 258. The shift binds tighter than the |.
            const int width = bytes[8] | bytes[9] << 8, height = bytes[10] | bytes[11] << 8;
            // emplace keeps an existing entry, so a later theater does not change the size.
            if (width > 0 && height > 0) sizes_.emplace(number, std::make_pair(width, height));
            const std::string path = std::string(template_folders[index_of(t)]) + "/" + file;
            mappings_[index_of(t)][number] = "./" + path;
            put(path, std::move(bytes));
        }
    }
    // Deleted tiles are drawn as the game draws them: as CLEAR1.
    for (auto& mapping : mappings_)
        if (auto clear = mapping.find(0); clear != mapping.end()) {
            // emplace again: had a template of number 255 been imported, its own entry would stay.
            // A theater without template 0 gets no entry for cleared tiles.
            mapping.emplace(cleared_template, clear->second);
            if (auto size = sizes_.find(0); size != sizes_.end()) sizes_.emplace(cleared_template, size->second);
        }
}

std::string Importer::ini_text(const std::string& banner_source) const {
    std::string out;
    // Lines end in CR LF.
    auto line = [&](const std::string& text) { out += text + "\r\n"; };
    line("; The editor's settings, made by vorlex --import from the game's own files.");
    line("[IniEditMessage]");
    // Of the generator's text only the IniEditMessage section is carried over; the other sections
    // are composed here.
    const ini::IniFile banner = ini::IniFile::parse(banner_source);
    if (const ini::ViewList* keys = banner.keys("IniEditMessage"))
        for (const std::string_view key : *keys)
            line(std::string(key) + "=" + std::string(*banner.value("IniEditMessage", key)));
    line("");
    // Uses what import_templates collected, so it must have run before. A theater with no
    // templates still gets its section heading.
    for (size_t t = 0; t < 3; ++t) {
        line(std::string("[") + theater_sections[t] + "]");
        for (const auto& [number, path] : mappings_[t]) line(hex_key(number) + "=" + path);
        line("");
    }
    line("[UnknownTiles]");
    // These paths must agree with the bitmaps that build puts under maptiles, such as
    // "SNOW=./maptiles/SNOW.bmp".
    for (size_t t = 0; t < 3; ++t) line(std::string(theater_keys[t]) + "=./maptiles/" + theater_keys[t] + ".bmp");
    line("");
    line("[LandKinds]");
    for (int value = 0; value < 16; ++value) line(hex_key(value) + "=" + land_names[value]);
    line("");
    line("[TemplateSizes]");
    // Width comes before height: template 10 of 3 by 2 cells is written as "0A=3,2".
    for (const auto& [number, size] : sizes_)
        line(hex_key(number) + "=" + std::to_string(size.first) + "," + std::to_string(size.second));
    line("");
    // The game draws moving objects' shapes centred on their points.
    line("[SpriteAnchors]");
    line("Units=Centre");
    line("Infantry=Centre");
    line("Ships=Centre");
    line("");
    return out;
}

bool Importer::build(std::string& err) {
    // The generator's parts first: everything the game has no art for, and
    // the fallback of everything it lacks.
    std::vector<uint8_t> font;
    // The one step whose failure stops the build. The reader leaves bare words in err, which are
    // then wrapped into a full line naming the font file.
    if (!demo_data::read_console_font(demo_data::default_console_font, font, err)) {
        err = failure_line(demo_data::default_console_font, err);
        return false;
    }
    put("vorlex.fnt", std::move(font));

    // The art name of a type is its Image= key, the later file overriding.
    std::vector<uint8_t> bytes;
    // A rules file that cannot be had leaves its IniFile empty, and image_name then falls back to
    // the types' own names.
    for (size_t i = 0; i < 2; ++i)
        if (read(i == 0 ? "RULES.INI" : "AFTRMATH.INI", bytes))
            rules_[i] =
                ini::IniFile::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    // Has to come before any picture, as each bitmap made below is matched to or encoded with one
    // of these palettes.
    import_palettes();
    const demo_data::DemoPalette& temperate = palettes_[0];
    // Put before the game's art on purpose: import_type overwrites the paths it succeeds with. In
    // the opposite order the generated pictures would replace the imported ones.
    for (const demo_data::BitmapFile& f : demo_data::sprite_bitmaps())
        put(f.path, encode_bmp8(in_palette(f.image, temperate), temperate));
    const std::vector<demo_data::TheaterDesign> designs = demo_data::theater_designs();
    // The designs are taken to be in the order of theater_keys; the limit of 3 protects that table
    // and palettes_.
    for (size_t t = 0; t < designs.size() && t < 3; ++t)
        put(std::string("maptiles/") + theater_keys[t] + ".bmp",
            encode_bmp8(in_palette(designs[t].fallback, palettes_[t]), palettes_[t]));
    // The palettes: the temperate one is the off-map tile's, the others a
    // picture of the same tile in their colours.
    const demo_data::Image8 offmap = demo_data::offmap_tile();
    put("maptiles/offmap.bmp", encode_bmp8(in_palette(offmap, temperate), temperate));
    put("palettes/SNOW.bmp", encode_bmp8(in_palette(offmap, palettes_[1]), palettes_[1]));
    put("palettes/INTERIOR.bmp", encode_bmp8(in_palette(offmap, palettes_[2]), palettes_[2]));

    // The position in the art table is the number in the sprite's path. Buildings are written
    // twice, under bldgs/ and base/, with the same picture.
    for (size_t i = 0; i < structure_art().size(); ++i)
        import_type({numbered_sprite_path("bldgs/", static_cast<int>(i)), numbered_sprite_path("base/", static_cast<int>(i))},
                    structure_art()[i], StillKind::building);
    for (size_t i = 0; i < vehicle_art().size(); ++i)
        import_type({numbered_sprite_path("units/", static_cast<int>(i))}, vehicle_art()[i], StillKind::vehicle);
    for (size_t i = 0; i < infantry_art().size(); ++i)
        import_type({numbered_sprite_path("infantry/", static_cast<int>(i))}, infantry_art()[i], StillKind::infantry);
    for (size_t i = 0; i < ship_art().size(); ++i)
        import_type({numbered_sprite_path("ships/", static_cast<int>(i))}, ship_art()[i], StillKind::ship);
    for (size_t i = 0; i < overlay_art().size(); ++i)
        import_type({numbered_sprite_path("overlay/", static_cast<int>(i))}, overlay_art()[i], StillKind::overlay);
    for (size_t i = 0; i < 12 && i < smudge_art().size(); ++i)
        import_type({numbered_sprite_path("smudge/", static_cast<int>(i))}, smudge_art()[i], StillKind::smudge);
    // Terrain objects exist in some theaters only, so the mask keeps the others from being
    // searched.
    for (const TerrainSlot& slot : terrain_slots())
        import_type({slot.path}, ArtName{slot.name.c_str(), ArtPlace::per_theater}, StillKind::terrain_object,
                    terrain_theaters(slot.name));

    // Must precede ini_text, which writes out the mappings and sizes gathered here.
    import_templates();
    std::string demo_ini = demo_data::vorlex_ini_text({});
    put_text("vorlex.ini", ini_text(demo_ini));
    return true;
}

bool is_folder(const std::string& path) {
    // stat follows links, so a link to a folder counts as a folder.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    // lstat looks at the link itself, so a dangling link exists here but is no folder to
    // is_folder; run_import_command then refuses it.
    return lstat(path.c_str(), &st) == 0;
}

// The files an earlier import listed in the report of folder.
std::set<std::string> earlier_manifest(const std::string& folder) {
    // Stays empty when there is no report or it cannot be read, and then each file present counts
    // as foreign.
    std::set<std::string> names;
    const core::InputFile input = core::read_input_file(folder + "/" + import_report_name, core::mebibyte);
    if (input.error != core::InputError::none) return names;
    std::istringstream in(std::string(input.bytes.begin(), input.bytes.end()));
    std::string line;
    // The report's other lists are indented by two spaces too, so entries count only after the
    // heading.
    bool listing = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == import_manifest_heading) {
            listing = true;
        } else if (listing && line.size() > 2 && line.compare(0, 2, "  ") == 0) {
            // Cuts the indent: "  vorlex.ini" gives "vorlex.ini".
            names.insert(line.substr(2));
        }
    }
    return names;
}

// A file of folder that no import wrote, or "" when there is none.
std::string foreign_file(const std::string& folder, const std::set<std::string>& manifest) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        // Written with forward slashes whatever the platform, to match the names in the manifest.
        const std::string relative = fs::relative(it->path(), folder, ec).generic_string();
        const std::string base = it->path().filename().string();
        // Temporaries of the atomic writer come and go with a write.
        if (base.rfind(core::temporary_prefix, 0) == 0) continue;
        // A file with the report's name is accepted only when a manifest could be read from it.
        if (relative == import_report_name && !manifest.empty()) continue;
        if (!manifest.count(relative)) return relative;
    }
    return std::string();
}

std::string report_text(const Importer& importer, const std::string& game, const std::vector<std::string>& archives,
                        const std::vector<std::string>& files) {
    std::string out;
    auto line = [&](const std::string& text) { out += text + "\n"; };
    line("Written by vorlex --import from " + game + ".");
    line("");
    line("Archives read, in the game's search order:");
    for (const std::string& a : archives) line("  " + a);
    line("");
    line("Found in the game's files: " + std::to_string(importer.found_names.size()));
    line("");
    line("Missing, drawn with the built-in fallback: " + std::to_string(importer.missing.size()));
    for (const std::string& m : importer.missing) line("  " + m);
    line("");
    line("Warnings: " + std::to_string(importer.warnings.size()));
    for (const std::string& w : importer.warnings) line("  " + w);
    line("");
    // earlier_manifest depends on this format: the heading alone on its line, then each name
    // indented by two spaces. It reads to the end of the report, so this list has to stay last.
    line(import_manifest_heading);
    for (const std::string& f : files) line("  " + f);
    return out;
}

struct ImportRequest {
    std::string game;
    // Empty until --into is seen; run_import_command then puts in the default folder.
    std::string into;
    bool force = false;
};

bool parse_arguments(const ShellArguments& arguments, ImportRequest& out, std::string& err) {
    // Dereferences the lookup, so the table of modes must keep an entry for --import.
    const std::string usage = mode_usage_line(*find_shell_mode("--import"));
    for (const ShellArgument& argument : arguments) {
        if (argument.text == "--force") {
            out.force = true;
        } else if (argument.text == "--into") {
            if (!argument.value || argument.value->empty()) {
                err += failure_line("--into", "takes the data folder to write");
                return false;
            }
            out.into = *argument.value;
        } else if (out.game.empty()) {
            out.game = argument.text;
        } else {
            err += failure_line(argument.text, "one game folder only: " + usage);
            return false;
        }
    }
    if (out.game.empty()) {
        err += failure_line("--import", "name the game's folder: " + usage);
        return false;
    }
    return true;
}

}  // namespace

std::string default_import_folder(const char* xdg_data_home, const char* home) {
    // The same order find_data_folder uses for XDG_DATA_HOME and HOME, so an import without --into
    // lands where the editor looks. With neither set, the path starts at the current folder.
    if (xdg_data_home && *xdg_data_home) return std::string(xdg_data_home) + "/vorlex";
    return std::string(home && *home ? home : ".") + "/.local/share/vorlex";
}

int run_import_command(const ShellArguments& arguments, std::string& err) {
    ImportRequest request;
    if (!parse_arguments(arguments, request, err)) return 1;
    if (request.into.empty()) request.into = default_import_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::string& into = request.into;

    if (!exists(request.game)) {
        err += failure_line(request.game, "no such folder");
        return 1;
    }
    if (!is_folder(request.game)) {
        err += failure_line(request.game, "not a folder");
        return 1;
    }
    // A target that does not exist yet is fine; it is made along with its subfolders before the
    // write.
    if (exists(into) && !is_folder(into)) {
        err += failure_line(into, "not a folder");
        return 1;
    }
    // Read now because the write replaces the report. It is needed twice: for the check on foreign
    // files and, after the write, to remove files of the earlier import that this one lacks.
    const std::set<std::string> manifest = earlier_manifest(into);
    if (!request.force && is_folder(into)) {
        if (const std::string foreign = foreign_file(into, manifest); !foreign.empty()) {
            err += failure_line(into, "holds files vorlex --import did not write (such as " + foreign +
                                          "); give --force to write into it all the same");
            return 1;
        }
    }

    const GameFolder folder = scan_game_folder(request.game);
    if (folder.archives.empty()) {
        err += failure_line(request.game, "holds no .MIX archive of the game");
        return 1;
    }
    if (isatty(STDERR_FILENO) == 1) {
        std::fprintf(stderr, "\rvorlex: opening %zu archives of %s\033[K", folder.archives.size(),
                     request.game.c_str());
        std::fflush(stderr);
    }
    std::vector<std::string> problems, checksum_warnings;
    MixSearch search = open_game_archives(folder, problems, checksum_warnings);
    // Problems with opening archives end the import before anything is written, whereas checksum
    // warnings only go into the report.
    if (!problems.empty()) {
        if (isatty(STDERR_FILENO) == 1) std::fputs("\r\033[K", stderr);
        for (const std::string& problem : problems) err += "vorlex: " + problem + "\n";
        return 1;
    }
    // Taken here because search is moved into the Importer below.
    const std::vector<std::string> archives = search.names();

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> written;
    std::string report;
    {
        // The inner block ends the Importer's life before the writing starts, which clears the
        // progress line and releases the search.
        Importer importer(std::move(search));
        importer.warnings = checksum_warnings;
        if (!importer.build(err)) return 1;
        files = std::move(importer.files);
        // The map yields the names sorted. The report's own name is added before the text is
        // composed, so the report lists itself and the next import recognises it.
        for (const auto& entry : files) written.push_back(entry.first);
        written.push_back(import_report_name);
        report = report_text(importer, request.game, archives, written);
    }
    files[import_report_name] = std::vector<uint8_t>(report.begin(), report.end());

    // Folders are made first (the writer needs them); those made here are
    // taken away again when the write fails, so a failed import leaves nothing.
    std::vector<std::string> made;
    std::error_code ec;
    for (const auto& entry : files) {
        fs::path parent = fs::path(into + "/" + entry.first).parent_path();
        std::vector<fs::path> chain;
        // Climbs from the file's folder to the first ancestor that exists, collecting the missing
        // ones deepest first. For a/b/c with only a present the chain is a/b/c, a/b.
        for (fs::path p = parent; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) chain.push_back(p);
        // Walked in reverse, so that a parent is made before its child.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!fs::create_directory(*it, ec) && ec) {
                for (auto m = made.rbegin(); m != made.rend(); ++m) fs::remove(*m, ec);
                err += failure_line(it->string(), "cannot make the folder (" + ec.message() + ")");
                return 1;
            }
            made.push_back(it->string());
        }
    }
    std::vector<core::FileContent> contents;
    contents.reserve(files.size());
    // The contents are views into files, not copies, so files must stay unchanged until the write
    // has finished.
    for (const auto& [path, bytes] : files)
        contents.push_back(
            {into + "/" + path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
    const core::WriteResult result = core::write_files_atomically(contents);
    if (!result.ok) {
        // Newest first, so that a child goes before its parent; fs::remove takes away a folder
        // only when it is empty.
        for (auto m = made.rbegin(); m != made.rend(); ++m) fs::remove(*m, ec);
        err += failure_line(result.file, result.words);
        return 1;
    }
    // Files of an earlier import that this one did not write again would
    // otherwise stay, listed nowhere.
    for (const std::string& old : manifest)
        if (!files.count(old) && old.find("..") == std::string::npos) fs::remove(into + "/" + old, ec);
    return 0;
}

}  // namespace vorlex::shell
