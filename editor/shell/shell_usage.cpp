/*
 * Turns the table of modes into two kinds of text: plain columns for --help, and roff for the man
 * page. Both walk shell_modes() in its order, so an entry's place in the table is its place in the
 * output. usage_text sets each synopsis or option beside its description, while the two man page
 * functions escape the same words through roff and wrap them in font macros. fill_man_page then
 * copies a page line by line and puts those two parts where the marker lines stand.
 */
#include "editor/shell/shell_usage.h"

#include <cctype>

namespace vorlex::shell {

namespace {

// Where --help's descriptions begin, and the indents before them.
constexpr size_t description_column = 39;
// As wide as "usage: vorlex ", so that the modes line up under the first usage line.
constexpr const char* mode_indent = "       vorlex ";
constexpr const char* option_indent = "         ";

// The gap before the description is typed by hand and does not follow description_column by
// itself.
const char* usage_head = "usage: vorlex SCENARIO                 edit the scenario in a window\n";
const char* usage_tail =
    "The data (vorlex.ini, vorlex.fnt and the bitmap folders) is read from the current folder\n"
    "when it holds vorlex.ini, else from $VORLEX_DATA, else $XDG_DATA_HOME/vorlex\n"
    "(~/.local/share/vorlex), else each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share)\n"
    "followed by /vorlex: the first that holds vorlex.ini.\n";

// A term and its description lines, the first beside the term when it fits.
std::string described(const std::string& term, const std::string& description) {
    // At least two spaces must remain between term and description, so a term of up to 37
    // characters shares its line. "--scale N" behind its indent has 18 and is padded to 39; the
    // synopsis of --render is longer, and its description starts on the next line at the same
    // column.
    std::string text = term;
    const std::string column(description_column, ' ');
    if (text.size() + 2 <= description_column) {
        text.resize(description_column, ' ');
    } else {
        text += "\n" + column;
    }
    for (char c : description) text += c == '\n' ? "\n" + column : std::string(1, c);
    return text + "\n";
}

std::string option_words(const ShellOption& o) {
    return std::string(o.name) + (o.argument ? " " : "") + (o.argument ? o.argument : "");
}

// Text for roff: a backslash written out, every hyphen of a word that begins
// with one (an option, typed as a minus) as a minus, and a line that would
// read as a request kept as text.
std::string roff(const std::string& text) {
    std::string out;
    bool line_start = true, in_option = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The roff escape \& prints nothing but keeps the dot or quote from being the first
        // character of the line, where it would start a request and the line would vanish from the
        // page.
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        line_start = c == '\n';
        // In "8-bit" the hyphen follows a digit and stays a plain hyphen. In "--no-overlay" the
        // first one begins a word, and in_option then holds until the next white space, so all
        // three are written as minus signs.
        const bool starts_word = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        if (c == '-' && starts_word) in_option = true;
        if (std::isspace(static_cast<unsigned char>(c))) in_option = false;
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && in_option) {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> list;
    size_t start = 0;
    while (start < text.size()) {
        // The last word has no space after it; taking the text's size as its end lets start step
        // past the end and stop the loop. Doubled spaces give empty stretches, which are skipped.
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) list.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

// Operands as man page synopses write them: italic, a trailing "..." upright.
std::string roff_operands(const std::string& operands) {
    std::string out;
    for (const std::string& w : words(operands)) {
        const bool repeated = w.size() > 3 && w.compare(w.size() - 3, 3, "...") == 0;
        // .IR switches between italic and roman and joins its arguments without a space, so
        // "SCENARIO..." becomes ".IR SCENARIO ..." and still prints as one word.
        out += repeated ? ".IR " + roff(w.substr(0, w.size() - 3)) + " ...\n" : ".I " + roff(w) + "\n";
    }
    return out;
}

// The mode as the options section's tag: one line with font escapes.
std::string roff_tag(const ShellMode& mode) {
    std::string tag = "\\fB" + roff(mode.name) + "\\fP";
    if (mode.alias) tag += ", \\fB" + roff(mode.alias) + "\\fP";
    const auto add_operands = [&tag](const std::string& operands) {
        for (const std::string& w : words(operands)) tag += " \\fI" + roff(w) + "\\fP";
    };
    add_operands(mode.operands_before);
    const char* group = nullptr;
    for (const ShellOption& o : mode.options) {
        if (o.group && group && std::string(o.group) == group) continue;
        group = o.group;
        if (o.group) {
            tag += " [\\fI" + roff(o.group) + "\\fP]";
        } else {
            tag += " [\\fB" + roff(o.name) + "\\fP" + (o.argument ? " \\fI" + roff(o.argument) + "\\fP" : "") + "]";
        }
    }
    add_operands(mode.operands_after);
    return tag;
}

}  // namespace

std::string mode_synopsis(const ShellMode& mode) {
    std::string text = mode.name;
    if (mode.alias) text += std::string(" | ") + mode.alias;
    if (*mode.operands_before) text += std::string(" ") + mode.operands_before;
    const char* group = nullptr;
    for (const ShellOption& o : mode.options) {
        // The six layer options of --render shrink to a single [LAYERS] this way. An option
        // without a group sets group back to null and is written out in full.
        if (o.group && group && std::string(o.group) == group) continue;
        group = o.group;
        text += " [" + (o.group ? std::string(o.group) : option_words(o)) + "]";
    }
    if (*mode.operands_after) text += std::string(" ") + mode.operands_after;
    return text;
}

std::string usage_text() {
    std::string text = usage_head;
    for (const ShellMode& mode : shell_modes()) {
        text += described(mode_indent + mode_synopsis(mode), mode.description);
        const char* group = nullptr;
        for (const ShellOption& o : mode.options) {
            // The heading is due only where a group begins, that is, when the option before it had
            // none or another one.
            if (o.group && !(group && std::string(o.group) == group))
                text += option_indent + std::string(o.group) + ":\n";
            group = o.group;
            text += described(option_indent + option_words(o), o.description);
        }
    }
    return text + usage_tail;
}

// Options are written one by one here, without folding groups. The bracket and the name share a
// .RB line so that no space comes between them: --scale gives ".RB [ \-\-scale" and then ".IR N
// ]", which prints as [--scale N].
std::string man_page_synopsis() {
    std::string roff_text;
    for (const ShellMode& mode : shell_modes()) {
        roff_text += ".br\n.B vorlex " + roff(mode.name) + "\n";
        if (mode.alias) roff_text += ".RB \"| \" " + roff(mode.alias) + "\n";
        roff_text += roff_operands(mode.operands_before);
        for (const ShellOption& o : mode.options) {
            roff_text += ".RB [ " + roff(o.name);
            roff_text += o.argument ? "\n.IR " + roff(o.argument) + " ]\n" : " ]\n";
        }
        roff_text += roff_operands(mode.operands_after);
    }
    return roff_text;
}

std::string man_page_options() {
    std::string roff_text;
    for (const ShellMode& mode : shell_modes()) {
        roff_text += ".TP\n" + roff_tag(mode) + "\n" + roff(mode.details) + "\n";
        if (mode.options.empty()) continue;
        // .RS and .RE indent the options below their mode and must stay paired; the test above
        // keeps modes without options from opening an empty block.
        roff_text += ".RS\n";
        for (const ShellOption& o : mode.options) {
            roff_text += ".TP\n\\fB" + roff(o.name) + "\\fP" + (o.argument ? " \\fI" + roff(o.argument) + "\\fP" : "") +
                         "\n" + roff(o.description) + "\n";
        }
        roff_text += ".RE\n";
    }
    return roff_text;
}

bool fill_man_page(const std::string& page, std::string& out, std::string& err) {
    out.clear();
    bool synopsis = false, options = false;
    size_t start = 0;
    while (start < page.size()) {
        const size_t end = std::min(page.find('\n', start), page.size());
        const std::string line = page.substr(start, end - start);
        // The whole line has to match, so a marker with a trailing space is copied as ordinary
        // text and then reported as missing.
        if (line == man_synopsis_marker) {
            out += man_page_synopsis();
            synopsis = true;
        } else if (line == man_options_marker) {
            out += man_page_options();
            options = true;
        } else {
            // The newline is put back only where the page had one, so a last line without it stays
            // that way.
            out += line + (end < page.size() ? "\n" : "");
        }
        start = end + 1;
    }
    // By now out holds the page as far as it could be filled, so callers must go by the return
    // value. When both markers are missing, err names the synopsis one.
    if (!synopsis || !options) {
        err = std::string("the page lacks the line ") + (synopsis ? man_options_marker : man_synopsis_marker);
        return false;
    }
    return true;
}

}  // namespace vorlex::shell
