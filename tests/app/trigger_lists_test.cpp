// The trigger lists of the object modes follow the triggers: an edit that
// deletes or moves one, and its undo and redo, give the pickers the map's
// names and keep the trigger picked for the next placement the same one.
#include <gtest/gtest.h>

#include "editor/edit/object_kind.h"
#include "editor/edit/undo.h"
#include "editor/scenario/logic_references.h"
#include "tests/app/editor_session.h"

using namespace vorlex::edit;
using namespace vorlex::scenario;

namespace {

std::vector<std::string> listed(const EditorState& s) {
    return s.layout.pickers.lists[static_cast<size_t>(picker_triggers)].list->items();
}

std::string picked(const EditorState& s) {
    return *s.map.trigger_names().name(s.edit->selections.of(picker_triggers));
}

TEST(TriggerLists, FollowADeleteAndAMoveThroughUndoAndRedo) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    const std::vector<std::string> names = s.map.trigger_names().names();
    ASSERT_GE(names.size(), 4u);
    ASSERT_EQ(listed(s), names);
    // The last trigger is picked for the next placement.
    const std::string last = names.back();
    s.edit->selections.set(picker_triggers, static_cast<int>(names.size()) - 1);

    struct Case {
        const char* what;
        LogicEditResult (*edit)(const MissionLogic&);
    };
    const Case cases[] = {
        {"the first trigger deleted", [](const MissionLogic& l) { return delete_trigger(l, 0); }},
        {"the last trigger moved first", [](const MissionLogic& l) {
             return move_trigger(l, static_cast<int>(l.triggers.size()) - 1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapEdit e(s.map);
        e.add_logic(c.edit(s.map.logic()).change);
        ASSERT_TRUE(commit(*s.edit, e));
        EXPECT_EQ(listed(s), s.map.trigger_names().names());
        EXPECT_NE(listed(s), names);
        EXPECT_EQ(picked(s), last);
        undo_change(*s.edit);
        EXPECT_EQ(listed(s), names);
        EXPECT_EQ(picked(s), last);
        redo_change(*s.edit);
        EXPECT_EQ(listed(s), s.map.trigger_names().names());
        EXPECT_EQ(picked(s), last);
        undo_change(*s.edit);
    }

    // The picked trigger deleted: the next placement has none.
    MapEdit e(s.map);
    e.add_logic(delete_trigger(s.map.logic(), static_cast<int>(names.size()) - 2).change);
    ASSERT_TRUE(commit(*s.edit, e));
    EXPECT_EQ(s.edit->selections.of(picker_triggers), 0);
}

}  // namespace
