#pragma once
// Modal lists over the map view: checkboxes (a house's allies, the flags of
// [Basic]) and a choice of one (a house's Edge, yes or no). Each toggle is handed to the caller at once, which makes it
// one step of the history; the list is drawn again from what the caller
// answers, so it always shows the model. What it covered is put back when
// it ends. As in the pickers, an event for the application ends it at once
// and is put back for the main loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

struct CheckRow {
    std::string label;
    bool checked = false;
    // Shown but not toggled: the caller's reason is the message then.
    bool fixed = false;
};

// The rows as the model holds them now.
using CheckRows = std::function<std::vector<CheckRow>()>;
// Toggles row; answers a message for the list's bottom line (a refusal),
// or none.
using CheckToggle = std::function<std::optional<std::string>(int row)>;

// Shows heading and the rows, and takes events until Esc or a click outside
// the list: Up, Down, Home and End move the highlight; Space or Enter, or a
// click on a row, toggles it. Answers how many toggles were made.
int check_list(EditContext& state, const std::string& heading, const CheckRows& rows, const CheckToggle& toggle);

// Shows heading and the choices, current marked and highlighted, and takes
// events until one is chosen (Space, Enter or a click on it) or the list is
// left (Esc, a click outside it). Answers the chosen index, or -1.
int choose_from(EditContext& state, const std::string& heading, const std::vector<std::string>& choices, int current);

// Where the list stands: its top left, its width; the rows' spacing.
constexpr int check_list_left = 16, check_list_top = 40, check_list_width = 330;
constexpr int check_list_row_spacing = 6;
// The box of a list of row_count rows drawn with font.
Rect check_list_box(const Font& font, int row_count);
// The row at screen pixel (x, y), or -1.
int check_list_row_at(const Font& font, int row_count, int x, int y);

}  // namespace vorlex::edit
