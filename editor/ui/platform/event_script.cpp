/*
 * Turns a text script into a list of input events and later plays each one against a small record
 * of the mouse, its buttons and the modifier keys. parse_event_script cuts the text into lines,
 * drops comments and blanks, and passes the rest to parse_line, which appends to a local list that
 * replaces the caller's once the whole text has parsed. deliver_script_event belongs to playback
 * and must see events in script order, because an event's modifiers depend on the downs and ups
 * delivered before it.
 */
#include "editor/ui/platform/event_script.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/input_file.h"
#include "editor/ui/platform/platform.h"

namespace vorlex::ui {

using namespace core;

namespace {

// Newline is absent because the text is cut at it before these helpers run; the carriage return
// lets files with CRLF endings parse.
constexpr std::string_view spaces = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(spaces) - first + 1);
}

// Splits off the next word of s.
std::string_view next_word(std::string_view& s) {
    // Trimming first puts the word at offset 0. When nothing is left the word is empty, which
    // callers treat as a missing field or the end of the line.
    s = trim(s);
    const size_t end = s.find_first_of(spaces);
    const std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

// Decimal or 0x-hexadecimal, no sign, at most limit.
bool parse_number(std::string_view word, unsigned long limit, unsigned long& value) {
    int base = 10;
    // A bare "0x" is too short for this test, so it stays decimal and fails at the 'x'.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty()) return false;
    unsigned long v = 0;
    for (const char c : word) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * base + digit;
        // Checking after each digit keeps v within limit before the next multiplication, so a long
        // number cannot wrap for the small limits used here: with limit 599, "6000" stops at 600.
        if (v > limit) return false;
    }
    value = v;
    return true;
}

// Parses one line without its comment; answers the reason it is bad, or "".
std::string parse_line(std::string_view rest, int line, std::vector<ScriptEvent>& out) {
    const std::string_view verb = next_word(rest);
    ScriptEvent e;
    e.line = line;

    if (verb == "shot") {
        // The whole rest of the line is the name, so it may contain spaces, but not '#', which has
        // already ended the line.
        const std::string_view path = trim(rest);
        if (path.empty()) return "shot needs a file name";
        e.kind = ScriptEvent::Kind::shot;
        e.shot_path = std::string(path);
        out.push_back(e);
        return "";
    }

    if (verb == "wait") {
        // A day at most: enough for any timer, and no sum can overflow.
        constexpr unsigned long longest_wait = 86400;
        unsigned long seconds = 0;
        if (!parse_number(next_word(rest), longest_wait, seconds)) return "needs SECONDS from 0 to 86400";
        if (!trim(rest).empty()) return "unexpected '" + std::string(trim(rest)) + "'";
        e.kind = ScriptEvent::Kind::wait;
        e.seconds = seconds;
        out.push_back(e);
        return "";
    }

    int what = event_none;
    bool key = false;
    if (verb == "key") {
        what = event_key_down;
        key = true;
    } else if (verb == "repeat") {
        what = event_key_repeat;
        key = true;
    } else if (verb == "keyup") {
        what = event_key_up;
        key = true;
    } else if (verb == "move")
        what = event_mouse_move;
    else if (verb == "wheel")
        what = event_mouse_wheel;
    else if (verb == "down" || verb == "click")
        what = event_mouse_down;
    else if (verb == "up")
        what = event_mouse_up;
    else
        return "unknown event '" + std::string(verb) + "'";
    e.event.what = what;

    if (key) {
        unsigned long code = 0;
        if (!parse_number(next_word(rest), 0xFFFF, code)) return "needs a key code from 0 to 0xFFFF";
        e.event.message = static_cast<uint32_t>(code);
    } else if (what == event_mouse_wheel) {
        long d[2] = {0, 0};
        for (long& v : d) {
            std::string_view word = next_word(rest);
            // The sign comes off here because parse_number accepts digits only; a lone "-" leaves
            // an empty word and is refused. "wheel -3 0x10" gives -3 and 16.
            const bool negative = !word.empty() && word[0] == '-';
            if (negative) word.remove_prefix(1);
            unsigned long magnitude = 0;
            if (!parse_number(word, 32767, magnitude)) return "needs DX and DY from -32767 to 32767";
            v = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
        }
        e.event.message = wheel_message(static_cast<int>(d[0]), static_cast<int>(d[1]));
    } else {
        unsigned long x = 0, y = 0;
        if (!parse_number(next_word(rest), display_width - 1, x) ||
            !parse_number(next_word(rest), display_height - 1, y))
            return "needs X from 0 to 799 and Y from 0 to 599";
        e.has_position = true;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        if (what == event_mouse_down || what == event_mouse_up) e.event.message = mouse_left;
    }
    // What follows: for down and up an optional button, then for every
    // mouse line the modifier keys held for it.
    // A button may come first only on down and up lines.
    bool button_may_follow = (what == event_mouse_down || what == event_mouse_up) && verb != "click";
    // Key lines skip this loop, so extra words on them stay in rest for the check below. In "down
    // 10 20 right shift" the first word sets the button and the second adds to held; "down 10 20
    // shift right" is refused, because the button may only be the first word after the position.
    for (std::string_view word = key ? std::string_view{} : next_word(rest); !word.empty(); word = next_word(rest)) {
        const bool button_here = button_may_follow;
        button_may_follow = false;
        if (word == "shift")
            e.held |= modifier_shift;
        else if (word == "ctrl")
            e.held |= modifier_ctrl;
        else if (button_here && word == "left")
            e.event.message = mouse_left;
        else if (button_here && word == "right")
            e.event.message = mouse_right;
        else if (button_here && word == "middle")
            e.event.message = mouse_middle;
        else if (button_here)
            return "unknown button '" + std::string(word) + "'";
        else
            return "unexpected '" + std::string(word) + "'";
    }
    if (!trim(rest).empty()) return "unexpected '" + std::string(trim(rest)) + "'";
    out.push_back(e);
    // A click becomes two events that share position, button, held keys and line number; only the
    // kind differs.
    if (verb == "click") {
        e.event.what = event_mouse_up;
        out.push_back(e);
    }
    return "";
}

}  // namespace

uint32_t modifiers_of(uint32_t buttons_held, uint32_t keys_held) {
    uint32_t m = keys_held & (modifier_shift | modifier_ctrl);
    if (buttons_held & mouse_left) m |= modifier_left_button;
    if (buttons_held & mouse_right) m |= modifier_right_button;
    if (buttons_held & mouse_middle) m |= modifier_middle_button;
    return m;
}

Event deliver_script_event(const ScriptEvent& e, ScriptInput& input) {
    Event out = e.event;
    if (e.has_position) {
        input.mouse_x = e.x;
        input.mouse_y = e.y;
    }
    // The held state changes before the modifiers are computed, so a down event reports its own
    // button as held and an up event no longer does.
    if (out.what == event_mouse_down) input.buttons_held |= out.message;
    if (out.what == event_mouse_up) input.buttons_held &= ~out.message;
    const uint16_t code = static_cast<uint16_t>(out.message & 0xFFFF);
    const uint32_t key_bit = code == key_left_shift ? modifier_shift : code == key_left_ctrl ? modifier_ctrl : 0;
    if (out.what == event_key_down || out.what == event_key_repeat) input.keys_held |= key_bit;
    if (out.what == event_key_up) input.keys_held &= ~key_bit;
    // e.held is mixed in without being stored: "move 5 5 shift" carries Shift, but the following
    // event does not unless a key line holds it.
    out.modifiers = modifiers_of(input.buttons_held, input.keys_held | e.held);
    return out;
}

bool parse_event_script(std::string_view text, std::vector<ScriptEvent>& out, std::string& error) {
    std::vector<ScriptEvent> events;
    int line = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view whole = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++line;
        std::string_view content = whole.substr(0, whole.find('#'));
        if (trim(content).empty()) continue;
        const std::string reason = parse_line(content, line, events);
        if (!reason.empty()) {
            error = "event script line " + std::to_string(line) + ": " + std::string(trim(whole)) + ": " + reason;
            return false;
        }
    }
    out = std::move(events);
    return true;
}

bool load_event_script_from_environment(std::vector<ScriptEvent>& out, std::string& error) {
    // An unset and an empty variable both mean no script, which counts as success; out is cleared
    // so that earlier contents do not linger.
    const char* path = std::getenv("VORLEX_EVENTS");
    if (!path || !*path) {
        out.clear();
        return true;
    }
    // Long soak scripts run to millions of events; a FIFO or a device is refused.
    constexpr size_t event_script_limit = 256 * mebibyte;
    const InputFile file = read_input_file(path, event_script_limit);
    if (file.error != InputError::none) {
        error =
            std::string("cannot read the event script ") + path + ": " + input_error_words(file, event_script_limit);
        return false;
    }
    const std::string& text = file.bytes;
    std::string reason;
    if (!parse_event_script(text, out, reason)) {
        error = std::string(path) + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace vorlex::ui
