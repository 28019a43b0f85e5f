/*
 * Puts into words how two scenarios differ, lists the map cells concerned, and prints one scenario
 * as text. diff_meanings pairs the groups of both sides by name and hands each pair to diff_group,
 * which picks a line writer by the group's kind. Terrain and overlay take another path: they are
 * compared cell by cell in the scenarios' own arrays and end in layer_cells_line. A null group
 * stands for a side that lacks it, and the line writers need at least one side that is not null.
 * meaning_text shares the cell formatting with the diff, so both print a cell's value alike.
 */
#include "editor/scenario/meaning_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace vorlex::scenario {

namespace {

// The ids of a group found by id (keyed, placed), on either side, each once
// and ascending: both sides stand by id already, so the two are merged.
std::vector<std::string> ids_of(const MeaningGroup* a, const MeaningGroup* b) {
    // A missing side reads as an empty list, so one merge loop serves a group that only one
    // scenario has.
    static const std::vector<MeaningEntry> none;
    const std::vector<MeaningEntry>& x = a ? a->entries : none;
    const std::vector<MeaningEntry>& y = b ? b->entries : none;
    std::vector<std::string> ids;
    ids.reserve(x.size() + y.size());
    size_t i = 0, j = 0;
    while (i < x.size() || j < y.size()) {
        // The smaller id goes first, and x wins a tie. With A, C on one side and B, C on the
        // other, the loop yields A, B, C. Unsorted entries would break this: an id could then come
        // out twice.
        const bool take_x = j == y.size() || (i < x.size() && x[i].id <= y[j].id);
        const std::string& id = take_x ? x[i].id : y[j].id;
        // An id on both sides is passed on both at once. The reference id stays good, since only
        // the indices move.
        if (take_x && j < y.size() && y[j].id == id) ++j;
        take_x ? ++i : ++j;
        // Equal ids within one side stand next to each other, so a look at the last one written is
        // enough to drop repeats.
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    return ids;
}

// The name of field i of a group's values: its own, else "field N".
std::string field_name(const MeaningGroup& g, size_t i) {
    // Counted from 1 for the reader: the value at index 2 without a name of its own is "field 3".
    return i < g.fields.size() ? g.fields[i] : "field " + std::to_string(i + 1);
}

// "strength 256 -> 128, facing 0 -> 64": the fields that differ.
std::string changed_fields(const MeaningGroup& g, const std::string& before, const std::string& after) {
    // Fields are matched by position, not by content, so a field put in at the front shows every
    // later one that no longer equals its counterpart as changed. The longer side sets the count,
    // and the shorter one reads "(none)" past its end.
    const std::vector<std::string> a = meaning_fields(before), b = meaning_fields(after);
    std::string out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x == y) continue;
        if (!out.empty()) out += ", ";
        out += field_name(g, i) + " " + x + " -> " + y;
    }
    return out;
}

// The type an object's value names, for the reader: its "type" field.
std::string type_of(const MeaningGroup& g, const std::string& value) {
    // The position of "type" among the group's field names is also its position in the split
    // value. A group without such a field, or a value too short to reach it, gives an empty
    // string, which with_type takes as nothing to add.
    const auto at = std::find(g.fields.begin(), g.fields.end(), "type");
    if (at == g.fields.end()) return std::string();
    const std::vector<std::string> f = meaning_fields(value);
    const size_t i = static_cast<size_t>(at - g.fields.begin());
    return i < f.size() ? f[i] : std::string();
}

// Gives "(32,16) POWR" for a value whose type field is POWR, and the bare place when there is no
// type.
std::string with_type(const MeaningGroup& g, const std::string& place, const std::string& value) {
    const std::string type = type_of(g, value);
    return type.empty() ? place : place + " " + type;
}

// Writes one line for each id that differs: "->" for a changed value, "+" for one only in b, "-"
// for one only in a. Values are shown whole here, not field by field as in listed_lines. Lines
// come out in id order, whatever order the entries had in their scenario.
void keyed_lines(const MeaningGroup* a, const MeaningGroup* b, std::vector<std::string>& out) {
    const MeaningGroup& g = a ? *a : *b;
    for (const std::string& id : ids_of(a, b)) {
        const MeaningEntry* x = entry_in(a, id);
        const MeaningEntry* y = entry_in(b, id);
        if (x && y && x->value == y->value) continue;
        if (x && y)
            out.push_back(g.name + " " + id + ": " + x->value + " -> " + y->value);
        else if (y)
            out.push_back(g.name + " + " + id + ": " + y->value);
        else
            out.push_back(g.name + " - " + id + ": " + x->value);
    }
}

std::string names_joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Compares groups in which the order of entries has a meaning. The entries therefore can't go
// through ids_of, which needs them sorted by id, and each is looked up on the other side instead.
void listed_lines(const MeaningGroup* a, const MeaningGroup* b, std::vector<std::string>& out) {
    const MeaningGroup& g = a ? *a : *b;
    // Entries in the old order, then the new ones.
    std::vector<std::string> order;
    if (a)
        for (const MeaningEntry& e : a->entries) order.push_back(e.id);
    // Only ids that a lacks are added, so an entry on both sides is compared once, at its old
    // position.
    if (b)
        for (const MeaningEntry& e : b->entries)
            if (!entry_in(a, e.id)) order.push_back(e.id);
    for (const std::string& id : order) {
        const MeaningEntry* x = entry_in(a, id);
        const MeaningEntry* y = entry_in(b, id);
        if (x && y && x->value != y->value)
            out.push_back(g.name + " ~ " + id + ": " + changed_fields(g, x->value, y->value));
        else if (!x)
            out.push_back(g.name + " + " + id + ": " + y->value);
        else if (!y)
            out.push_back(g.name + " - " + id);
    }
    // Positions count: a list whose common entries stand in another order differs.
    if (a && b) {
        // Both lists are cut down to the ids that the two sides share, so that an addition or a
        // removal alone is not reported as a new order. A, B, C against A, C, D leaves A, C twice
        // and writes nothing; A, B against B, A writes "order: A, B -> B, A".
        std::vector<std::string> was, now;
        for (const MeaningEntry& e : a->entries)
            if (entry_in(b, e.id)) was.push_back(e.id);
        for (const MeaningEntry& e : b->entries)
            if (entry_in(a, e.id)) now.push_back(e.id);
        if (was != now) out.push_back(g.name + " order: " + names_joined(was) + " -> " + names_joined(now));
    }
}

// The id of a placed entry is its place, so an object that moved looks like one removed and one
// added. placed_moves finds such pairs first, and each becomes a single line at the old place in
// the order; the arrival is then passed over.
void placed_lines(const MeaningGroup* a, const MeaningGroup* b, std::vector<std::string>& out) {
    const MeaningGroup& g = a ? *a : *b;
    const MeaningMoves moves = placed_moves(a, b);
    for (const std::string& id : ids_of(a, b)) {
        const MeaningEntry* x = entry_in(a, id);
        const MeaningEntry* y = entry_in(b, id);
        if (x && y) {
            if (x->value != y->value)
                out.push_back(g.name + " ~ " + with_type(g, id, y->value) + ": " + changed_fields(g, x->value, y->value));
        } else if (x) {
            // A move requires equal values, so the type read from the old value holds for the new
            // place too, and there are no changed fields to list.
            if (const auto to = moves.to.find(id); to != moves.to.end())
                out.push_back(g.name + " ~ " + id + " -> " + with_type(g, to->second, x->value));
            else
                out.push_back(g.name + " - " + with_type(g, id, x->value));
        } else if (!moves.arrived.count(id)) {
            out.push_back(g.name + " + " + with_type(g, id, y->value) + ": " + y->value);
        }
    }
}

// The changed lines of two sequences as hunks without context.
void unified_lines(const std::string& name, const std::vector<std::string>& a, const std::vector<std::string>& b,
                   std::vector<std::string>& out) {
    // Equal lines at both ends are cut off first, which keeps the table below small when an edit
    // touches a few lines of a long section.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    // The tail may only use what the head left. For A, A against A the head takes one line and the
    // tail none; without that bound the one line of b would be counted twice and m would wrap
    // below zero.
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    const size_t n = a.size() - head - tail, m = b.size() - head - tail;
    // Which lines of the middles are kept: a longest common subsequence, for
    // middles small enough to compare all pairs; else none is.
    std::vector<bool> keep_a(n, false), keep_b(m, false);
    // The bound of four million pairs limits both time and memory, as the table holds one 32-bit
    // number for each pair. Beyond it nothing in the middles is marked as kept, and they come out
    // as one hunk: all old lines, then all new ones.
    if (n && m && n * m <= 4'000'000) {
        // len[i][j] is the length of the longest common subsequence of a's middle from i on and
        // b's from j on. It is filled from the end, so the spare last row and column of zeros
        // serve as the start, and the walk after it can run forwards.
        std::vector<std::vector<uint32_t>> len(n + 1, std::vector<uint32_t>(m + 1, 0));
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                len[i][j] = a[head + i] == b[head + j] ? len[i + 1][j + 1] + 1 : std::max(len[i + 1][j], len[i][j + 1]);
        // Walks from the front along a longest path. Equal lines are always kept; otherwise the
        // side whose skipping loses nothing moves on, with a's line skipped on a tie.
        for (size_t i = 0, j = 0; i < n && j < m;) {
            if (a[head + i] == b[head + j]) {
                keep_a[i++] = true;
                keep_b[j++] = true;
            } else if (len[i + 1][j] >= len[i][j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    // Kept lines were marked in pairs, so both sides hold equally many in the same order. When
    // both indices stand on kept lines these are partners and are passed together; otherwise at
    // least one side has a dropped line ahead, so each turn makes progress.
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && keep_a[i] && keep_b[j]) {
            ++i;
            ++j;
            continue;
        }
        const size_t i0 = i, j0 = j;
        while (i < n && !keep_a[i]) ++i;
        while (j < m && !keep_b[j]) ++j;
        // Line numbers count from 1 and include the head that was cut off. For p, q, s against p,
        // r, s the head is 1 and the middles are q and r, which gives "@@ -2,1 +2,1 @@", then "-q"
        // and "+r", each behind the group's name.
        out.push_back(name + " @@ -" + std::to_string(head + i0 + 1) + "," + std::to_string(i - i0) + " +" +
                      std::to_string(head + j0 + 1) + "," + std::to_string(j - j0) + " @@");
        for (size_t k = i0; k < i; ++k) out.push_back(name + " -" + a[head + k]);
        for (size_t k = j0; k < j; ++k) out.push_back(name + " +" + b[head + k]);
    }
}

// Only the values are compared, in their order; the ids of such entries play no part.
void lines_lines(const MeaningGroup* a, const MeaningGroup* b, std::vector<std::string>& out) {
    std::vector<std::string> x, y;
    if (a)
        for (const MeaningEntry& e : a->entries) x.push_back(e.value);
    if (b)
        for (const MeaningEntry& e : b->entries) y.push_back(e.value);
    unified_lines((a ? *a : *b).name, x, y, out);
}

// Reads "(x,y)" as a cell number: "(3,2)" gives 2 * 128 + 3 = 259. Anything that is not a place,
// or lies off the 128 by 128 map, gives -1, which callers must test before using it as a cell.
// Text after the closing parenthesis is not looked at.
int cell_of_place(const std::string& id) {
    int x = 0, y = 0;
    char close = 0;
    if (id.empty() || id[0] != '(' || std::sscanf(id.c_str(), "(%d,%d%c", &x, &y, &close) != 3 || close != ')')
        return -1;
    if (x < 0 || x >= 128 || y < 0 || y >= 128) return -1;
    return y * 128 + x;
}

// The cells that a group's differences touch, and those an object left.
void cells_of_group(const MeaningGroup* a, const MeaningGroup* b, std::set<int>& changed, std::set<int>& removed) {
    const MeaningKind kind = (a ? a : b)->kind;
    const bool waypoints = (a ? a : b)->section == "Waypoints";
    if (kind != MeaningKind::placed && !waypoints) return;
    for (const std::string& id : ids_of(a, b)) {
        const MeaningEntry* x = entry_in(a, id);
        const MeaningEntry* y = entry_in(b, id);
        if (x && y && x->value == y->value) continue;
        // A waypoint holds its cell in the value, not in the id. One that moved marks both the old
        // and the new cell as changed, but none as removed, since no object left.
        if (waypoints) {
            for (const MeaningEntry* e : {x, y})
                if (e && cell_of_place(e->value) >= 0) changed.insert(cell_of_place(e->value));
            continue;
        }
        const int cell = cell_of_place(id);
        if (cell < 0) continue;
        changed.insert(cell);
        // A moved object counts here as well, because its old id is missing from b. The cell is
        // already in changed, so removed stays a subset of it.
        if (x && !y) removed.insert(cell);
    }
}

// Masks to the low four bits, so callers may pass a shifted value with higher bits still set.
char hex_digit(int v) { return "0123456789ABCDEF"[v & 15]; }

}  // namespace

// Pairs entries that only a has with entries that only b has when their values are equal. Without
// both sides there can be no move, and the result is empty. The result holds copies of the ids,
// not pointers into the groups.
MeaningMoves placed_moves(const MeaningGroup* a, const MeaningGroup* b) {
    MeaningMoves m;
    if (!a || !b) return m;
    std::vector<const MeaningEntry*> gone, come;
    for (const MeaningEntry& e : a->entries)
        if (!entry_in(b, e.id)) gone.push_back(&e);
    for (const MeaningEntry& e : b->entries)
        if (!entry_in(a, e.id)) come.push_back(&e);
    // Each arrival is given away once, to the first match in a's order. If two equal objects leave
    // (1,1) and (2,2) and one arrives at (3,3), the first is reported as moved there and the
    // second as removed.
    std::vector<bool> used(come.size(), false);
    for (const MeaningEntry* x : gone) {
        // A kept entry without a place cannot move.
        if (x->id.empty() || x->id[0] != '(') continue;
        for (size_t k = 0; k < come.size(); ++k) {
            if (used[k] || come[k]->value != x->value || come[k]->id[0] != '(') continue;
            used[k] = true;
            m.to[x->id] = come[k]->id;
            m.arrived.insert(come[k]->id);
            break;
        }
    }
    return m;
}

namespace {

// A cell's terrain ("00FF.03") or overlay ("0A", "--") appended to out,
// with no string of its own: the text writes one for every run of cells.
void append_terrain(std::string& out, const ScenarioMeaning& m, size_t c) {
    // Four digits from the highest down, then two for the tile: template 0x00FF with tile 3 gives
    // "00FF.03". The fixed width keeps the text of cells lined up.
    const int t = m.templates[c];
    for (int shift = 12; shift >= 0; shift -= 4) out += hex_digit(t >> shift);
    out += '.';
    out += hex_digit(m.tiles[c] >> 4);
    out += hex_digit(m.tiles[c]);
}

void append_overlay(std::string& out, const ScenarioMeaning& m, size_t c) {
    // The value 0xFF means that the cell has no overlay and prints as "--", as wide as two digits.
    if (m.overlays[c] == 0xFF) {
        out += "--";
        return;
    }
    out += hex_digit(m.overlays[c] >> 4);
    out += hex_digit(m.overlays[c]);
}

}  // namespace

// Every layer name other than "terrain" is read as overlay. The cell must lie on the map, as it is
// used as an index unchecked.
std::string layer_value(const char* layer, const ScenarioMeaning& m, int cell) {
    const size_t c = static_cast<size_t>(cell);
    std::string out;
    if (std::strcmp(layer, "terrain") == 0)
        append_terrain(out, m, c);
    else
        append_overlay(out, m, c);
    return out;
}

// The count printed is the length of cells, so each cell must be given once. Cells (1,0), (2,0),
// (1,1), (2,1) and (1,2) give "5 cells in (1,0)-(2,1), (1,2)", the last followed by its values
// before and after.
std::string layer_cells_line(const char* layer, const std::vector<int>& cells, const ScenarioMeaning& before,
                             const ScenarioMeaning& after) {
    // Rectangles that cover exactly the cells: each row's runs, a run that
    // spans the columns of a rectangle ending on the row above extending it.
    struct Rect {
        int left, right, top, bottom;  // inclusive
    };
    // open holds the rectangles whose bottom is the row above, done those that can't grow any
    // more.
    std::vector<Rect> done, open;
    // Marked on the map, not looked up: a layer may differ on every cell.
    std::vector<char> marked(meaning_cells, 0);
    for (const int c : cells)
        if (c >= 0 && c < meaning_cells) marked[static_cast<size_t>(c)] = 1;
    for (int row = 0; row < 128; ++row) {
        std::vector<Rect> runs;
        for (int col = 0; col < 128; ++col) {
            if (!marked[static_cast<size_t>(row * 128 + col)]) continue;
            if (!runs.empty() && runs.back().right == col - 1)
                runs.back().right = col;
            else
                runs.push_back(Rect{col, col, row, row});
        }
        std::vector<Rect> next;
        for (Rect& run : runs) {
            // Only a run with the very same columns extends a rectangle. A wider or narrower one
            // starts a new rectangle, since stretching the old one would cover cells that don't
            // differ or leave some out.
            const auto same = std::find_if(open.begin(), open.end(), [&](const Rect& r) {
                return r.left == run.left && r.right == run.right;
            });
            if (same != open.end()) {
                Rect grown = *same;
                grown.bottom = row;
                open.erase(same);
                next.push_back(grown);
            } else {
                next.push_back(run);
            }
        }
        // What is still in open found no matching run in this row and is finished. A row without
        // marked cells closes them all in this way.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Rectangles that reach the last row have no row after them to close them.
    done.insert(done.end(), open.begin(), open.end());
    // They were finished in order of their bottom row, so they are sorted into reading order. No
    // two share both top and left, as they don't overlap, so the order is fixed.
    std::sort(done.begin(), done.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    std::string out = std::string(layer) + ": " + std::to_string(cells.size()) + (cells.size() == 1 ? " cell" : " cells") + " in ";
    for (size_t k = 0; k < done.size(); ++k) {
        const Rect& r = done[k];
        if (k) out += ", ";
        out += cell_place(r.top * 128 + r.left);
        if (r.left != r.right || r.top != r.bottom) {
            out += "-" + cell_place(r.bottom * 128 + r.right);
        } else {
            const int c = r.top * 128 + r.left;
            out += " " + layer_value(layer, before, c) + " -> " + layer_value(layer, after, c);
        }
    }
    return out;
}

std::vector<std::string> diff_group(const MeaningGroup* a, const MeaningGroup* b) {
    std::vector<std::string> out;
    if (!a && !b) return out;
    switch ((a ? a : b)->kind) {
        case MeaningKind::keyed: keyed_lines(a, b, out); break;
        case MeaningKind::listed: listed_lines(a, b, out); break;
        case MeaningKind::placed: placed_lines(a, b, out); break;
        case MeaningKind::lines: lines_lines(a, b, out); break;
        // A layer's cells are in the arrays of the whole scenario, which a group alone does not
        // give access to; diff_meanings compares them itself.
        case MeaningKind::terrain:
        case MeaningKind::overlay: break;
    }
    return out;
}

// The pairs point into a and b, which are only read. Each pair adds its lines to the result in the
// order settled by the sort, while changed cells are gathered apart for layers and objects and
// joined at the end.
MeaningDiff diff_meanings(const ScenarioMeaning& a, const ScenarioMeaning& b) {
    MeaningDiff d;
    std::set<int> changed, removed;
    // The layers' changed cells, ascending: as many as the map has cells,
    // too many for a set.
    std::vector<int> layer_changed;
    // The groups in the new scenario's order, with those only the old has
    // where they would stand: copied sections first, by name.
    std::vector<std::pair<const MeaningGroup*, const MeaningGroup*>> pairs;
    for (const MeaningGroup& g : a.groups)
        if (g.kind == MeaningKind::lines && !b.group(g.name)) pairs.emplace_back(&g, nullptr);
    for (const MeaningGroup& g : b.groups) pairs.emplace_back(a.group(g.name), &g);
    for (const MeaningGroup& g : a.groups)
        if (g.kind != MeaningKind::lines && !b.group(g.name)) pairs.emplace_back(&g, nullptr);
    // Copied sections move to the front, sorted by section name, so those of both sides mix: A and
    // C only in a with B in b come out as A, B, C. All other pairs compare as equal, and the
    // stable sort keeps them as they were added, which leaves groups that only a has at the end.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
        const bool cx = (x.first ? x.first : x.second)->kind == MeaningKind::lines;
        const bool cy = (y.first ? y.first : y.second)->kind == MeaningKind::lines;
        if (cx != cy) return cx;
        if (cx) return (x.first ? x.first : x.second)->section < (y.first ? y.first : y.second)->section;
        return false;
    });
    for (const auto& [x, y] : pairs) {
        const MeaningKind kind = (x ? x : y)->kind;
        if (kind == MeaningKind::terrain || kind == MeaningKind::overlay) {
            const bool terrain = kind == MeaningKind::terrain;
            std::vector<int> cells;
            // Equal layers, the common case, need no look at each cell.
            const bool equal = terrain ? a.templates == b.templates && a.tiles == b.tiles : a.overlays == b.overlays;
            for (int c = 0; c < (equal ? 0 : meaning_cells); ++c) {
                const size_t i = static_cast<size_t>(c);
                const bool differs = terrain ? a.templates[i] != b.templates[i] || a.tiles[i] != b.tiles[i]
                                             : a.overlays[i] != b.overlays[i];
                if (differs) cells.push_back(c);
            }
            if (!cells.empty()) d.lines.push_back(layer_cells_line(terrain ? "terrain" : "overlay", cells, a, b));
            // Terrain and overlay each bring an ascending list, and set_union needs both sorted. A
            // cell that differs in both layers comes out once.
            if (layer_changed.empty()) {
                layer_changed = std::move(cells);
            } else {
                std::vector<int> both;
                std::set_union(layer_changed.begin(), layer_changed.end(), cells.begin(), cells.end(),
                               std::back_inserter(both));
                layer_changed = std::move(both);
            }
            continue;
        }
        const std::vector<std::string> lines = diff_group(x, y);
        d.lines.insert(d.lines.end(), lines.begin(), lines.end());
        cells_of_group(x, y, changed, removed);
    }
    // Both inputs are ascending, the set by its nature, so changed_cells is ascending and free of
    // repeats too.
    std::set_union(layer_changed.begin(), layer_changed.end(), changed.begin(), changed.end(),
                   std::back_inserter(d.changed_cells));
    d.removed_cells.assign(removed.begin(), removed.end());
    return d;
}

std::string meaning_text(const ScenarioMeaning& m) {
    std::string out = "; the scenario as the game reads it (vorlex --text)\n";
    for (const MeaningGroup& g : m.groups) {
        if (g.kind == MeaningKind::overlay) continue;  // with the terrain, cell by cell
        // The terrain group prints all three layer values of each cell, which is why the overlay
        // group is skipped above. This comes before the test for empty entries, so the rows are
        // written whether or not the group has any.
        if (g.kind == MeaningKind::terrain) {
            out += "[Layers] row: columns=template.tile.overlay\n";
            // A row of one value throughout, as the rows off the map mostly
            // are, is one run: a row equal to itself moved by one cell is.
            auto one_value = [&m](int row) {
                const size_t f = static_cast<size_t>(row) * 128;
                // Comparing 127 cells with the 127 before them checks that each equals its left
                // neighbour. memcmp only reads, so the overlap of the two ranges does no harm.
                return std::memcmp(&m.templates[f + 1], &m.templates[f], 127 * sizeof(uint16_t)) == 0 &&
                       std::memcmp(&m.tiles[f + 1], &m.tiles[f], 127) == 0 &&
                       std::memcmp(&m.overlays[f + 1], &m.overlays[f], 127) == 0;
            };
            auto cell_text = [&m, &out](int c) {
                const size_t i = static_cast<size_t>(c);
                append_terrain(out, m, i);
                out += '.';
                append_overlay(out, m, i);
            };
            for (int row = 0; row < 128; ++row) {
                char label[16];
                std::snprintf(label, sizeof label, "row %03d:", row);
                out += label;
                // Only a shortcut: the loop below would write the same " 0-127=" for such a row,
                // after comparing it cell by cell.
                if (one_value(row)) {
                    out += " 0-127=";
                    cell_text(row * 128);
                    out += '\n';
                    continue;
                }
                for (int col = 0; col < 128;) {
                    const int first = row * 128 + col;
                    // A cell's text is one for each template, tile and overlay:
                    // a run is found by the values, the text made once for it.
                    auto same_as_first = [&m, first](int c) {
                        const size_t i = static_cast<size_t>(c), f = static_cast<size_t>(first);
                        return m.templates[i] == m.templates[f] && m.tiles[i] == m.tiles[f] &&
                               m.overlays[i] == m.overlays[f];
                    };
                    // The run stops at the row's end, never going on into the next row, so that a
                    // changed cell alters only its own row's line. If only column 64 differs, the
                    // row reads "0-63=", "64=" and "65-127=", each with its cell text.
                    int last = col;
                    while (last + 1 < 128 && same_as_first(row * 128 + last + 1)) ++last;
                    out += ' ';
                    out += std::to_string(col);
                    if (last > col) (out += '-') += std::to_string(last);
                    out += '=';
                    cell_text(first);
                    col = last + 1;
                }
                out += '\n';
            }
            continue;
        }
        if (g.entries.empty()) continue;  // the game keeps no section without entries
        // Some groups carry the brackets in their name already, and a second pair must not be
        // added.
        if (g.name[0] == '[')
            out += g.name;
        else
            ((out += '[') += g.name) += ']';
        out += '\n';
        // Copied lines are written as they stand, without an id, while every other kind reads
        // "id=value".
        for (const MeaningEntry& e : g.entries) {
            if (g.kind != MeaningKind::lines) (out += e.id) += '=';
            (out += e.value) += '\n';
        }
    }
    return out;
}

}  // namespace vorlex::scenario
