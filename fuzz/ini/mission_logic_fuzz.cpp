// Any bytes as a scenario document: reading its mission logic and writing
// the sections back must neither crash nor hang, the written sections must
// give back every loaded line, and reading what was written must give the
// same logic. An edit that renumbers references is tried on it too, and
// the logic is told as text and checked as --logic and --check do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_check.h"
#include "editor/scenario/logic_references.h"
#include "editor/scenario/logic_text.h"
#include "editor/scenario/mission_logic.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

std::string text_of(const MissionLogic& logic) {
    // Appended piece by piece: a joined line would be one more string each.
    std::string out;
    for (const LogicSectionLines& s : logic_section_lines(logic)) {
        out.append(s.header).append("\r\n");
        for (const std::string& line : s.lines) out.append(line).append("\r\n");
        out.append("\r\n");
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IniFile doc = IniFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    MissionLogic logic = read_logic(doc);
    const std::string written = text_of(logic);
    if (text_of(read_logic(IniFile::parse(written))) != written) std::abort();
    (void)logic.briefing.text();
    WaypointCells waypoints;
    waypoints.fill(no_cell);
    if (size > 0) waypoints[data[0] % waypoints.size()] = 0;
    (void)logic_text(logic, waypoints);
    (void)check_logic(logic, trigger_carriers(doc), waypoints,
                      std::string_view(reinterpret_cast<const char*>(data), size), doc);

    // Delete the first trigger and team and put them back: the references
    // change, and undoing must give the loaded text again.
    if (!logic.triggers.empty()) {
        const LogicEditResult r = delete_trigger(logic, 0);
        apply_logic_change(logic, r.change, ChangeDirection::forward);
        (void)logic_section_lines(logic);
        apply_logic_change(logic, r.change, ChangeDirection::backward);
    }
    if (logic.teams.size() > 1) {
        const LogicEditResult r = move_team(logic, 0, static_cast<int>(logic.teams.size()) - 1);
        apply_logic_change(logic, r.change, ChangeDirection::forward);
        (void)logic_section_lines(logic);
        apply_logic_change(logic, r.change, ChangeDirection::backward);
    }
    if (text_of(logic) != written) std::abort();
    return 0;
}
