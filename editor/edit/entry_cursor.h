#pragma once
// Where a logic mode's list of entries stands: the selected entry, the
// first one shown, and a Delete that waits for its second press.
namespace vorlex::edit {

struct EntryCursor {
    int selected = 0;
    int top = 0;
    // The entry a first Delete press asked about (it is referred to), or -1.
    int delete_asked = -1;
};

}  // namespace vorlex::edit
