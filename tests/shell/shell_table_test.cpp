// The one table of the modes without a window: the parser refuses what a
// mode does not know, and --help and the man page name all that it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/shell/shell_mode.h"
#include "editor/shell/shell_usage.h"
#include "tests/support/scoped_work_dir.h"

using namespace vorlex::shell;

namespace {

namespace fs = std::filesystem;

// Gives "--diff OLD" for an option that takes a value and the bare name for a flag, whose argument
// is null.
std::string option_words(const ShellOption& o) {
    return std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
}

// An option's name as the man page writes it: every hyphen a minus.
std::string roff_name(const std::string& name) {
    // Turns "--scale" into "\-\-scale". Names need this before they are searched for in the page,
    // while option descriptions are compared as they are.
    std::string out;
    for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// The result includes the heading from and stops before to. Without a from it is empty, which the
// caller tests for. Without a to it runs to the end of the page, because substr shortens a count
// that is too large.
std::string section(const std::string& page, const std::string& from, const std::string& to) {
    const size_t start = page.find(from);
    if (start == std::string::npos) return "";
    return page.substr(start, page.find(to, start) - start);
}

// The arguments as the parser read them, one word each: "op:NAME",
// "opt:NAME" or "opt:NAME=VALUE".
std::string read_as(const ShellArguments& arguments) {
    std::string text;
    for (const ShellArgument& a : arguments) {
        if (!text.empty()) text += " ";
        // An argument with no option attached is an operand. An option that got no value is
        // written without "=", so "opt:--value" differs from "opt:--value=", which would mean an
        // empty value.
        text += a.option ? "opt:" + std::string(a.option->name) + (a.value ? "=" + *a.value : "") : "op:" + a.text;
    }
    return text;
}

}  // namespace

// The texts are taken from the table itself, so a mode or option added there is covered without a
// change here.
TEST(ShellTable, HelpShowsEveryModeAndEveryOptionWithItsDescription) {
    const std::string help = usage_text();
    for (const ShellMode& mode : shell_modes()) {
        SCOPED_TRACE(mode.name);
        EXPECT_NE(help.find("       vorlex " + mode_synopsis(mode)), std::string::npos) << help;
        // A description may have several lines. Each is looked for alone, so the help is free to
        // indent them.
        std::istringstream lines(mode.description);
        for (std::string line; std::getline(lines, line);) EXPECT_NE(help.find(line), std::string::npos) << line;
        for (const ShellOption& o : mode.options) {
            // The option's own line, its description beside it.
            const size_t at = help.find("\n         " + option_words(o) + " ");
            ASSERT_NE(at, std::string::npos) << o.name << "\n" << help;
            // Cuts out the line without either line break: with at = 100 and the next break at
            // 160, it takes 59 characters from 101 on.
            const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
            EXPECT_NE(line.find(o.description), std::string::npos) << line;
        }
    }
    EXPECT_EQ(mode_usage_line(*find_shell_mode("--render")),
              "usage: vorlex --render OUT.png [--bounds] [--scale N] [--diff OLD] [LAYERS] SCENARIO");
    // The alias leads to the same table row as the long name, so the synopsis shows both.
    EXPECT_EQ(mode_synopsis(*find_shell_mode("-h")), "--help | -h");
}

TEST(ShellTable, TheBuiltManPageHasEveryModeAndOptionInItsSynopsisAndOptions) {
    std::ifstream in(VORLEX_MAN_PAGE);
    ASSERT_TRUE(in) << VORLEX_MAN_PAGE;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    // Both markers must have been replaced when the page was built. What is left of one would be
    // found by this common part.
    EXPECT_EQ(page.find("SHELL-"), std::string::npos) << "a marker was left in the page";
    // The page is split so that an option described under OPTIONS but absent from the SYNOPSIS
    // isn't hidden by the other mention.
    const std::string synopsis = section(page, ".SH SYNOPSIS", ".SH DESCRIPTION");
    const std::string options = section(page, ".SH OPTIONS", ".SH DATA FOLDER");
    ASSERT_FALSE(synopsis.empty());
    ASSERT_FALSE(options.empty());
    for (const ShellMode& mode : shell_modes()) {
        SCOPED_TRACE(mode.name);
        EXPECT_NE(synopsis.find(".B vorlex " + roff_name(mode.name) + "\n"), std::string::npos) << synopsis;
        EXPECT_NE(options.find(".TP\n\\fB" + roff_name(mode.name) + "\\fP"), std::string::npos) << options;
        if (mode.alias) {
            EXPECT_NE(synopsis.find(roff_name(mode.alias)), std::string::npos);
            EXPECT_NE(options.find("\\fB" + roff_name(mode.alias) + "\\fP"), std::string::npos);
        }
        for (const ShellOption& o : mode.options) {
            // A flag closes its bracket on the same line. An option with a value breaks the line
            // there, and its argument follows in an .IR request.
            EXPECT_NE(synopsis.find(".RB [ " + roff_name(o.name) + (o.argument ? "\n.IR " : " ]")), std::string::npos)
                << o.name;
            const std::string tag = ".TP\n\\fB" + roff_name(o.name) + "\\fP" +
                                    (o.argument ? std::string(" \\fI") + o.argument + "\\fP" : "") + "\n";
            const size_t at = options.find(tag);
            ASSERT_NE(at, std::string::npos) << o.name << "\n" << options;
            // Descriptions hold no option names, so they appear as written.
            EXPECT_EQ(options.compare(at + tag.size(), std::string(o.description).size(), o.description), 0) << o.name;
        }
    }
}

TEST(ShellTable, AManPageWithoutAMarkerIsRefused) {
    const std::string head = ".TH VORLEX 1\n.SH SYNOPSIS\n";
    struct Case {
        const char* name;
        std::string page;
        bool filled;
        std::string missing;
    };
    // Each refused page lacks one marker as a line of its own, so the message can name just that
    // one. In the last row the text is there, but behind "x ", and doesn't count.
    const Case cases[] = {
        {"both", head + man_synopsis_marker + "\n.SH OPTIONS\n" + man_options_marker + "\n.SH END\n", true, ""},
        {"no options", head + man_synopsis_marker + "\n", false, man_options_marker},
        {"no synopsis", head + man_options_marker + "\n", false, man_synopsis_marker},
        {"a marker inside a line", head + "x " + man_synopsis_marker + "\n" + man_options_marker + "\n", false,
         man_synopsis_marker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out, err;
        EXPECT_EQ(fill_man_page(c.page, out, err), c.filled);
        if (c.filled) {
            // The generated text takes the place of the marker line together with its line break,
            // so each generated part must end with a break of its own.
            EXPECT_EQ(out, head + man_page_synopsis() + ".SH OPTIONS\n" + man_page_options() + ".SH END\n");
        } else {
            EXPECT_EQ(err, "the page lacks the line " + c.missing);
        }
    }
}

TEST(ShellArguments, OptionsTakeTheirValueWhateverItLooksLikeAndOperandsKeepTheirPlace) {
    // A mode made up for this test and absent from shell_modes(), with one flag and one option
    // that takes a value. The rows stay valid when the real modes change.
    const ShellMode mode{
        "--try", nullptr, "A",    "B", {{"--flag", nullptr, "a flag", nullptr}, {"--value", "V", "a value", nullptr}},
        "",      "",      nullptr};
    struct Case {
        std::vector<std::string> arguments;
        std::string read;  // as read_as writes it, or "unknown OPT"
    };
    // The word after --value is taken as its value even when it is --flag. At the end of the
    // arguments --value is still accepted, without a value. Names must match in full and in case,
    // a value can't be joined with "=", "--" doesn't end the options, and a lone "-" is an
    // operand.
    const Case cases[] = {
        {{}, ""},
        {{"a", "--flag", "b"}, "op:a opt:--flag op:b"},
        {{"--value", "--flag"}, "opt:--value=--flag"},
        {{"--value", "-"}, "opt:--value=-"},
        {{"a", "--value"}, "op:a opt:--value"},
        {{"--value", "1", "--value", "2"}, "opt:--value=1 opt:--value=2"},
        {{"-", ""}, "op:- op:"},
        {{"./-a"}, "op:./-a"},
        {{"a", "--Flag"}, "unknown --Flag"},
        {{"--flag=1"}, "unknown --flag=1"},
        {{"--val"}, "unknown --val"},
        {{"-f"}, "unknown -f"},
        {{"--flag", "--", "a"}, "unknown --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        ShellArguments parsed;
        std::string err;
        const bool ok = parse_shell_arguments(mode, c.arguments, parsed, err);
        // Tests whether the text starts with "unknown ". These are 8 characters, so substr(8)
        // leaves the option as it was typed.
        if (c.read.rfind("unknown ", 0) == 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(err, "vorlex: unknown option " + c.read.substr(8) + "\n" + usage_text());
        } else {
            EXPECT_TRUE(ok) << err;
            EXPECT_EQ(read_as(parsed), c.read);
            EXPECT_EQ(err, "");
        }
    }
}

// Each mode refuses, before it does anything, a made-up option and every
// option of the other modes that it does not share: status 1, or 2 for
// --check, whose 1 says that a map has problems.
TEST(ShellArguments, EveryModeRefusesTheOptionsItDoesNotKnowAndWritesNothing) {
    std::set<std::string> all = {"--bogus", "-x", "--"};
    for (const ShellMode& mode : shell_modes()) {
        // The modes' own names count as options too: a second mode on the same command line must
        // be refused.
        all.insert(mode.name);
        for (const ShellOption& o : mode.options) all.insert(o.name);
    }
    const ScopedWorkDir dir;
    for (const ShellMode& mode : shell_modes()) {
        std::set<std::string> known;
        for (const ShellOption& o : mode.options) known.insert(o.name);
        for (const std::string& option : all) {
            // An option name that two modes share is skipped for both, since each of them accepts
            // it.
            if (known.count(option)) continue;
            SCOPED_TRACE(std::string(mode.name) + " " + option);
            std::string out, err;
            // The option stands after an operand, so a mode that started work on new.ini before
            // reading all its arguments would be noticed.
            EXPECT_EQ(run_shell_mode(mode, {"new.ini", option, "2"}, out, err), mode.usage_status);
            EXPECT_EQ(out, "");
            EXPECT_EQ(err, "vorlex: unknown option " + option + "\n" + usage_text());
            EXPECT_TRUE(fs::is_empty(dir.path())) << "the mode ran";
        }
    }
}
