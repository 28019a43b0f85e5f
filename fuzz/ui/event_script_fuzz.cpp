// Any bytes as an event script: parsing answers the events or a reason and
// leaves the list alone; every parsed event can be delivered, and a mouse
// event puts the mouse where its line said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ui/platform/event_script.h"

using namespace vorlex::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events(1);
    std::string error;
    if (!parse_event_script(text, events, error)) {
        if (error.empty() || events.size() != 1) std::abort();
        return 0;
    }
    ScriptInput input;
    int last_line = 0;
    for (const ScriptEvent& e : events) {
        if (e.line < last_line || e.line < 1) std::abort();  // a click gives two events of one line
        last_line = e.line;
        if (e.kind == ScriptEvent::Kind::shot) {
            if (e.shot_path.empty()) std::abort();
            continue;
        }
        const Event delivered = deliver_script_event(e, input);
        if (e.has_position && (input.mouse_x != e.x || input.mouse_y != e.y)) std::abort();
        if (delivered.what != e.event.what) std::abort();
    }
    return 0;
}
