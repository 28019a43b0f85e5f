// Every real scenario file opened in the editor as a user opens one fresh
// from a download (no layer files: the packs are read), edited and saved:
// what was written is what the game reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "editor/scenario/scenario_digest.h"
#include "editor/ui/platform/key_codes.h"
#include "editor/view/viewport.h"
#include "tests/app/editor_session.h"
#include "tests/decoder/support/game_pack_model.h"

namespace fs = std::filesystem;
using namespace decoder;

namespace {

constexpr uint16_t overlay_mode_key = 0x186F;  // o
constexpr uint16_t insert_key = 0x52E0;

// The layer our decoder makes of the text's pack; empty when it does not decode.
std::vector<uint8_t> decoded(const std::string& text, PackKind kind) {
    const PackResult pack = read_pack(text, kind);
    if (pack.error != DecodeError::none) return {};
    return expand_pack(pack.bytes, kind).bytes;
}

TEST(RealScenariosInTheEditor, OpenedEditedAndSavedTheyReadAsWritten) {
    const std::string realdata = VORLEX_REALDATA;
    if (!fs::is_directory(realdata)) GTEST_SKIP() << "no real scenario files at " << realdata;
    const std::string& folder = demo_folder("app-test");
    ASSERT_FALSE(folder.empty());
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(realdata)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".ini" && extension != ".mpr" && extension != ".map") continue;
        SCOPED_TRACE(file);
        // A name ending in .map would be its own layer file: copied as .ini.
        const std::string name = "real-" + std::to_string(checked) + ".ini";
        const std::string original = read_text(entry.path().string());
        write_file(folder + "/" + name, original);

        EditorSession session(name);
        ASSERT_TRUE(session.started) << session.startup_text;
        EditorState& state = *session.state;
        const vorlex::view::Viewport view;
        session.click(view.column_left(5) + 5, view.row_top(5) + 5);
        const CellIndex cell = state.map.current_cell();
        ASSERT_NE(cell, no_cell);
        const uint8_t before = state.map.overlay_at(cell);
        session.key(overlay_mode_key);
        session.key(insert_key);
        ASSERT_NE(state.map.overlay_at(cell), before) << "the edit";
        session.key(key_f2);

        const std::string saved = read_text(folder + "/" + name);
        ASSERT_NE(saved, original) << "saved";
        if (vorlex::scenario::stored_digest(original)) {
            EXPECT_EQ(vorlex::scenario::stored_digest(saved), vorlex::scenario::expected_digest(saved));
        }
        const std::vector<uint8_t> map = decoded(saved, PackKind::map);
        const std::vector<uint8_t> overlay = decoded(saved, PackKind::overlay);
        ASSERT_EQ(map.size(), 49152u);
        ASSERT_EQ(overlay.size(), 16384u);
        // The game reads both packs as our decoder does.
        const GameRead game_map = game_read_scenario_pack(saved, "MapPack", 49152);
        const GameRead game_overlay = game_read_scenario_pack(saved, "OverlayPack", 16384);
        EXPECT_EQ(game_map.fault, "");
        EXPECT_EQ(game_overlay.fault, "");
        EXPECT_TRUE(game_map.bytes == map);
        EXPECT_TRUE(game_overlay.bytes == overlay);
        EXPECT_EQ(overlay[static_cast<size_t>(cell)], state.map.overlay_at(cell));
        // The overlay file made beside it holds what the pack holds.
        const std::string base = folder + "/" + name.substr(0, name.size() - 4);
        EXPECT_TRUE(read_bytes(base + ".OVL") == overlay);
        for (const char* extension : {".ini", ".OVL", ".MAP"}) fs::remove(base + extension);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
