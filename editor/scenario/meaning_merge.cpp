/*
 * Merges three scenarios into one text. Merger works on meanings alone: it settles the map layers,
 * then the groups by name, and gathers conflicts instead of stopping at the first. Writer turns
 * the merged meaning into a document built on ours' text and adds conflicts that show only once
 * the lists are merged. That document is loaded, saved through ScenarioWriter with both packs
 * taken from the merged layers, then read again and compared. Conflicts from one step end the
 * merge before the next, and the text is set only after the last check.
 */
#include "editor/scenario/meaning_merge.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "core/ascii.h"
#include "decoder/pack_encoder.h"
#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_writer.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

namespace {

// An absent group equals one without entries. Order counts, so the same entries in another order
// are a difference, while key, line_value and raw are not looked at.
bool same_entries(const MeaningGroup* a, const MeaningGroup* b) {
    const size_t na = a ? a->entries.size() : 0, nb = b ? b->entries.size() : 0;
    if (na != nb) return false;
    for (size_t i = 0; i < na; ++i)
        if (a->entries[i].id != b->entries[i].id || a->entries[i].value != b->entries[i].value) return false;
    return true;
}

// The lines of a side's differences that speak of one of ids: one of the
// first three words after the group's name starts the id, which ends the
// line or is followed by a blank or ":" (an id may hold blanks: "alarm (2)").
std::vector<std::string> lines_about(const std::vector<std::string>& lines, const std::string& name,
                                     const std::set<std::string>& ids) {
    // The id must end where a word can end, so "gun1" is not found at the start of "gun10:
    // removed" but is found in "gun1: removed".
    auto starts_id = [&ids](const std::string& line, size_t at) {
        for (const std::string& id : ids) {
            if (id.empty() || line.compare(at, id.size(), id) != 0) continue;
            const size_t end = at + id.size();
            if (end == line.size() || line[end] == ' ' || line[end] == ':') return true;
        }
        return false;
    };
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // The blank after the name is compared too, so a group whose name merely begins with this
        // one does not match.
        if (line.compare(0, name.size() + 1, name + " ") != 0) continue;
        size_t at = name.size() + 1;
        for (int w = 0; w < 3 && at < line.size(); ++w) {
            if (starts_id(line, at)) {
                out.push_back(line);
                break;
            }
            // Words are stepped over one blank at a time. An id with blanks is still found whole,
            // because starts_id compares the text from the word's start and not the word alone.
            const size_t end = line.find(' ', at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
    return out;
}

// Holds the three meanings by reference, so they must outlive it. Conflicts pile up over the whole
// merge, and where one is found some value is still put in the result; that result may be used
// only when conflicts is empty.
struct Merger {
    const ScenarioMeaning& base;
    const ScenarioMeaning& ours;
    const ScenarioMeaning& theirs;
    std::vector<std::string> conflicts;

    // Ours' lines go first, and the prefixes are what tells the two sides apart in the flat list.
    void conflict(const std::vector<std::string>& mine, const std::vector<std::string>& other) {
        for (const std::string& l : mine) conflicts.push_back("ours: " + l);
        for (const std::string& l : other) conflicts.push_back("theirs: " + l);
    }

    // A conflict of a group's entries: what each side did to them.
    void entry_conflict(const MeaningGroup* b, const MeaningGroup* o, const MeaningGroup* t,
                        const std::set<std::string>& ids) {
        // At least one of the three groups must exist, and ids must not be empty, since the
        // fallback lines below use its first element.
        const std::string name = (b ? b : o ? o : t)->name;
        std::vector<std::string> mine = lines_about(diff_group(b, o), name, ids);
        std::vector<std::string> other = lines_about(diff_group(b, t), name, ids);
        // A conflict should show both sides even when the diff has no line about these ids on one
        // of them. The fallback names the first id in text order.
        if (mine.empty()) mine.push_back(name + " " + *ids.begin() + ": unchanged");
        if (other.empty()) other.push_back(name + " " + *ids.begin() + ": unchanged");
        conflict(mine, other);
    }

    // What one side did to a base entry.
    enum class Fate { kept, removed, changed, moved };
    // The entry as the side has it now, pointing into that side's group; null when the side
    // removed it.
    struct Change {
        Fate fate = Fate::kept;
        const MeaningEntry* now = nullptr;
        // Two sides agree when they did the same thing with the same outcome: a change must reach
        // the same value and a move the same id, while kept and removed need no more than the
        // fate.
        bool operator==(const Change& c) const {
            if (fate != c.fate) return false;
            if (fate == Fate::changed) return now->value == c.now->value;
            if (fate == Fate::moved) return now->id == c.now->id;
            return true;
        }
    };
    // Moves are looked up before the id, because an entry whose old id is gone from the side would
    // otherwise count as removed.
    static Change change_of(const MeaningEntry& was, const MeaningGroup* side, const MeaningMoves& moves) {
        if (const auto to = moves.to.find(was.id); to != moves.to.end()) return {Fate::moved, entry_in(side, to->second)};
        const MeaningEntry* now = entry_in(side, was.id);
        if (!now) return {Fate::removed, nullptr};
        if (now->value == was.value) return {Fate::kept, now};
        return {Fate::changed, now};
    }

    // Entries found by id: keyed, placed, and the names of a list.
    MeaningGroup merge_entries(const MeaningGroup* b, const MeaningGroup* o, const MeaningGroup* t) {
        // The first group there is, ours before theirs before base, lends its kind, section and
        // field names to the result; its entries are dropped and built anew.
        const MeaningGroup& shape = o ? *o : t ? *t : *b;
        MeaningGroup r = shape;
        r.entries.clear();
        const bool placed = shape.kind == MeaningKind::placed;
        // Moves are sought for placed groups alone. In a keyed or listed group an entry under a
        // new id is a removal and an addition.
        const MeaningMoves om = placed ? placed_moves(b, o) : MeaningMoves{};
        const MeaningMoves tm = placed ? placed_moves(b, t) : MeaningMoves{};
        // Sorted by id as text, so "10" comes before "2". A listed group gets its order back from
        // order_list; for the other kinds this is the order of the merged entries.
        std::map<std::string, MeaningEntry> result;
        std::map<std::string, std::set<std::string>> sources;  // for a clash: the ids that led there
        // Adds an entry to the result. The same id with the same value is taken once, so an
        // addition made on both sides is no clash; with another value it is a conflict and the
        // first one stays.
        auto put = [&](const MeaningEntry& e, const std::string& from) {
            const auto [at, fresh] = result.emplace(e.id, e);
            if (!fresh && at->second.value != e.value) {
                // The ids that led here are named as well. If ours moved an object from A to X and
                // theirs added another at X, the lines about both A and X are shown.
                std::set<std::string> ids = sources[e.id];
                ids.insert(from);
                ids.insert(e.id);
                entry_conflict(b, o, t, ids);
                return;
            }
            sources[e.id].insert(from);
        };
        if (b) {
            for (const MeaningEntry& was : b->entries) {
                const Change co = change_of(was, o, om), ct = change_of(was, t, tm);
                // A removed entry matches neither case, so it is simply not put and drops out of
                // the merge.
                auto apply = [&](const Change& c) {
                    if (c.fate == Fate::kept) put(was, was.id);
                    if (c.fate == Fate::changed || c.fate == Fate::moved) put(*c.now, was.id);
                };
                // The side that did nothing yields to the other. With a base value of 5, ours 5
                // and theirs 7 the result is 7; with 7 on both sides it is 7 once; with ours 6 and
                // theirs 7 it is a conflict. A removal against a change is a conflict too.
                if (co.fate == Fate::kept)
                    apply(ct);
                else if (ct.fate == Fate::kept || co == ct)
                    apply(co);
                else {
                    // A moved entry may be spoken of by its new id in the diff, so that id is
                    // searched for along with the old one.
                    std::set<std::string> ids = {was.id};
                    for (const Change& c : {co, ct})
                        if (c.fate == Fate::moved) ids.insert(c.now->id);
                    entry_conflict(b, o, t, ids);
                }
            }
        }
        // What a side added (not an object that moved there).
        for (const auto& [side, moves] : {std::pair{o, &om}, std::pair{t, &tm}}) {
            // An entry that the base has under this id was settled in the loop above, so only ids
            // new to the base are put here.
            if (!side) continue;
            for (const MeaningEntry& e : side->entries)
                if (!entry_in(b, e.id) && !moves->arrived.count(e.id)) put(e, e.id);
        }
        for (auto& [id, e] : result) r.entries.push_back(e);
        // Must come after the entries are in r, as order_list sorts what is there and takes
        // nothing else.
        if (shape.kind == MeaningKind::listed) order_list(b, o, t, r);
        return r;
    }

    // A list's order: ours', unless only theirs reordered the entries both kept.
    void order_list(const MeaningGroup* b, const MeaningGroup* o, const MeaningGroup* t, MeaningGroup& r) {
        // The ids of x that y has too, in x's order. Comparing both directions shows a reordering
        // and ignores additions and removals: for base A B C and ours C A D the lists are C A and
        // A C, so ours moved entries.
        auto common = [](const MeaningGroup* x, const MeaningGroup* y) {
            std::vector<std::string> ids;
            if (x)
                for (const MeaningEntry& e : x->entries)
                    if (entry_in(y, e.id)) ids.push_back(e.id);
            return ids;
        };
        const bool ours_moved = common(o, b) != common(b, o), theirs_moved = common(t, b) != common(b, t);
        // Two reorderings clash only if the sides disagree about the entries they share; the same
        // new order on both sides passes.
        if (ours_moved && theirs_moved && common(o, t) != common(t, o)) {
            std::vector<std::string> mine, other;
            for (const std::string& l : diff_group(b, o))
                if (l.find(" order: ") != std::string::npos) mine.push_back(l);
            for (const std::string& l : diff_group(b, t))
                if (l.find(" order: ") != std::string::npos) other.push_back(l);
            conflict(mine, other);
        }
        // The leading side gives the order, and the other side's own entries follow behind it.
        const MeaningGroup* first = theirs_moved && !ours_moved ? t : o;
        const MeaningGroup* second = first == o ? t : o;
        std::vector<MeaningEntry> ordered;
        std::set<std::string> placed;
        // With ours A B leading and theirs A X B, where X is new, the result is A B X. An entry
        // that r lacks was removed and is passed over, and the value comes from r, since the merge
        // may have taken it from the other side.
        for (const MeaningGroup* g : {first, second, b}) {
            if (!g) continue;
            for (const MeaningEntry& e : g->entries)
                if (const MeaningEntry* in = entry_in(&r, e.id); in && placed.insert(e.id).second) ordered.push_back(*in);
        }
        r.entries = std::move(ordered);
    }

    // A group taken whole: a copied section, the [Base] build list.
    MeaningGroup merge_whole(const MeaningGroup* b, const MeaningGroup* o, const MeaningGroup* t) {
        // The group is one unit here: two different changes conflict even when they touch
        // different entries.
        const bool ours_changed = !same_entries(b, o), theirs_changed = !same_entries(b, t);
        // Ours stands when ours alone changed, when nobody did and when both changed alike, so
        // only a change by theirs alone needs another choice.
        const MeaningGroup* taken = o;
        if (!ours_changed && theirs_changed) taken = t;
        if (ours_changed && theirs_changed && !same_entries(o, t)) conflict(diff_group(b, o), diff_group(b, t));
        if (taken) return *taken;
        // The taken side has no such group. An empty group marked as not present stands for it, so
        // that the merged meaning still has something under that name to compare with ours.
        MeaningGroup gone = *(b ? b : o ? o : t);
        gone.entries.clear();
        gone.present = false;
        gone.raw.clear();
        return gone;
    }

    // Settles terrain and overlay separately. Templates and tiles are judged together, as one
    // cell's terrain is the pair of them.
    void merge_layers(ScenarioMeaning& r) {
        // A layer that one side left as the base had it, or that both sides
        // hold alike, is the other side's whole: no cell can clash.
        const bool terrain_whole = (theirs.templates == base.templates && theirs.tiles == base.tiles) ||
                                   (ours.templates == theirs.templates && ours.tiles == theirs.tiles) ||
                                   (ours.templates == base.templates && ours.tiles == base.tiles);
        const bool overlay_whole = theirs.overlays == base.overlays || ours.overlays == theirs.overlays ||
                                   ours.overlays == base.overlays;
        // Both layers can be copied whole, which spares the walk over the cells and cannot add a
        // conflict. If either layer needs the walk, both go through it.
        if (terrain_whole && overlay_whole) {
            // Ours' terrain is taken if ours changed it or if theirs did not. Only when ours is as
            // the base had it and theirs differs does theirs win.
            const bool terrain_ours = !(ours.templates == base.templates && ours.tiles == base.tiles) ||
                                      (theirs.templates == base.templates && theirs.tiles == base.tiles);
            const ScenarioMeaning& t = terrain_ours ? ours : theirs;
            r.templates = t.templates;
            r.tiles = t.tiles;
            r.overlays = ours.overlays != base.overlays || theirs.overlays == base.overlays ? ours.overlays
                                                                                           : theirs.overlays;
            return;
        }
        std::vector<int> terrain, overlay;
        for (size_t i = 0; i < static_cast<size_t>(meaning_cells); ++i) {
            // The three-way choice for one cell. Base 1, ours 1, theirs 2 gives 2; base 1, ours 3,
            // theirs 1 gives 3; base 1, ours 3, theirs 2 sets clash and gives ours.
            auto pick = [](auto bv, auto ov, auto tv, bool& clash) {
                if (ov == tv || tv == bv) return ov;
                if (ov == bv) return tv;
                clash = true;
                return ov;
            };
            bool clash = false;
            // Compared as pairs so that halves of two edits are not mixed. From base (5,0), ours
            // (6,0) and theirs (5,1) are a clash, where separate choices would make (6,1), which
            // neither side has.
            const auto tb = std::pair{base.templates[i], base.tiles[i]}, to = std::pair{ours.templates[i], ours.tiles[i]},
                       tt = std::pair{theirs.templates[i], theirs.tiles[i]};
            const auto tr = pick(tb, to, tt, clash);
            r.templates[i] = tr.first;
            r.tiles[i] = tr.second;
            if (clash) terrain.push_back(static_cast<int>(i));
            // pick sets the flag but does not clear it, so without this a terrain clash would be
            // reported for the overlay as well.
            clash = false;
            r.overlays[i] = pick(base.overlays[i], ours.overlays[i], theirs.overlays[i], clash);
            if (clash) overlay.push_back(static_cast<int>(i));
        }
        // The clashing cells of a layer are reported together, as one line for each side.
        for (const auto& [layer, cells] : {std::pair{"terrain", &terrain}, std::pair{"overlay", &overlay}})
            if (!cells->empty())
                conflict({layer_cells_line(layer, *cells, base, ours)}, {layer_cells_line(layer, *cells, base, theirs)});
    }

    ScenarioMeaning merge() {
        ScenarioMeaning r;
        merge_layers(r);
        // Groups in ours' order, then those only theirs or the base has.
        std::vector<std::string> names;
        // The order found here is also the order in which Writer appends the sections that ours
        // lacks.
        for (const ScenarioMeaning* m : {&ours, &theirs, &base})
            for (const MeaningGroup& g : m->groups)
                if (std::find(names.begin(), names.end(), g.name) == names.end()) names.push_back(g.name);
        for (const std::string& name : names) {
            const MeaningGroup *b = base.group(name), *o = ours.group(name), *t = theirs.group(name);
            const MeaningGroup& shape = o ? *o : t ? *t : *b;
            // The layers were merged above, so these groups are passed on as they are and
            // merge_entries does not see them.
            if (shape.kind == MeaningKind::terrain || shape.kind == MeaningKind::overlay) {
                r.groups.push_back(shape);
                continue;
            }
            // [Base] has the listed kind but is taken whole, so its section name has to be tested
            // besides the kind.
            const bool whole = shape.kind == MeaningKind::lines || shape.section == "Base";
            r.groups.push_back(whole ? merge_whole(b, o, t) : merge_entries(b, o, t));
        }
        return r;
    }
};

const char crlf[] = "\r\n";

// Writes the header, the lines and one empty line after them, whatever ends the lines had before.
// Lines may hold strings or views.
template <typename Lines>
void put_section(std::string& out, std::string_view header, const Lines& lines) {
    (out += header) += crlf;
    for (const std::string_view l : lines) (out += l) += crlf;
    out += crlf;
}

// The index of a name in a list group; -1 when it has none.
int position_in(const MeaningGroup* g, const std::string& name) {
    if (!g) return -1;
    for (size_t i = 0; i < g->entries.size(); ++i)
        if (g->entries[i].id == name) return static_cast<int>(i);
    return -1;
}

// Turns the merged meaning back into section text. The merged meaning refers to triggers and teams
// by name where the file has positions, so positions can be worked out only now that the lists are
// final. Text written while conflicts were found must not be used.
struct Writer {
    const ScenarioMeaning& merged;
    const ScenarioMeaning& ours;
    const ScenarioMeaning& theirs;
    std::vector<std::string> conflicts;

    // A reference by name made a position in the merged lists again.
    std::string resolved(const std::string& field, const std::string& owner) {
        // "team:alpha" becomes "2" when alpha is the third entry of the merged [TeamTypes]. A
        // field with neither prefix comes back unchanged.
        for (const auto& [prefix, list] : {std::pair{"trigger:", "[Trigs]"}, std::pair{"team:", "[TeamTypes]"}}) {
            const std::string p = prefix;
            if (field.compare(0, p.size(), p) != 0) continue;
            const std::string name = field.substr(p.size());
            const int at = position_in(merged.group(list), name);
            // The name is missing from the merged list, so the position is -1. It is still
            // returned to let the writing go on, and the conflict keeps the text from being used.
            if (at < 0) conflicts.push_back(owner + " refers to " + std::string(prefix).substr(0, p.size() - 1) + " " +
                                            name + ", which the merge removes");
            return std::to_string(at);
        }
        return field;
    }

    // An index that names no entry must name none in the merge either: one
    // that the merged list reaches now, because the other side added
    // entries, would point at one of them.
    // Every list is checked, one written as ours has it too.
    void check_dangling(const MeaningGroup& g, const MeaningEntry& e) {
        if (e.dangling.empty()) return;
        const std::vector<std::string> f = meaning_fields(e.value);
        for (const DanglingIndex& d : e.dangling) {
            if (d.field >= f.size()) continue;
            const MeaningGroup* list = merged.group(d.list);
            const int64_t at = game_int_value(f[d.field]);
            // An index outside the merged list still names nothing, as its side meant it. An index
            // of 5 is fine while the merged list has 5 entries, and a conflict once it has 6.
            if (!list || at < 0 || static_cast<uint64_t>(at) >= list->entries.size()) continue;
            const std::string kind = std::string(d.list) == "[Trigs]" ? "trigger" : "team";
            // A field beyond the group's named ones is called by its number in the message.
            const std::string field =
                d.field < g.fields.size() ? g.fields[d.field] : "field " + std::to_string(d.field);
            conflicts.push_back(g.name + " " + e.id + ": " + field + " " + f[d.field] + " names no " + kind +
                                ", but in the merge it would name " + kind + " " +
                                list->entries[static_cast<size_t>(at)].id);
        }
    }

    // An object's or a cell's trigger is found by name when it is read, and
    // one whose trigger is not there is read otherwise: an entry taken from a
    // side whose trigger the merge removes, or that named none there but
    // would name one in the merge, cannot be written as its side means it.
    void check_trigger_names(const MeaningGroup& g) {
        // The position of the trigger field comes from the group's field names; a group without
        // such a field has nothing to check.
        const auto at = std::find(g.fields.begin(), g.fields.end(), "trigger");
        if (at == g.fields.end()) return;
        const size_t field = static_cast<size_t>(at - g.fields.begin());
        // Names are compared with their key and without regard to case, not with the id, which
        // tells namesakes apart.
        auto names = [](const ScenarioMeaning& m, const std::string& name) {
            if (const MeaningGroup* trigs = m.group("[Trigs]"))
                for (const MeaningEntry& t : trigs->entries)
                    if (core::ascii_iequal(t.key, name)) return true;
            return false;
        };
        for (const MeaningEntry& e : g.entries) {
            const std::vector<std::string> f = meaning_fields(e.value);
            // "None" in any case refers to no trigger, so no list can change what it means.
            if (field >= f.size() || core::ascii_iequal(f[field], "None")) continue;
            const MeaningEntry* mine = entry_in(ours.group(g.name), e.id);
            // An entry equal to ours' counts as ours, and another one must have come from theirs.
            // The trigger is then looked up in the list of the side that gave the entry.
            const ScenarioMeaning& side = mine && mine->value == e.value ? ours : theirs;
            const bool was = names(side, f[field]);
            // The name may be found in both lists or missing from both; only a difference between
            // the side and the merge changes how the entry is read.
            if (was == names(merged, f[field])) continue;
            conflicts.push_back(g.name + " " + e.id + " refers to trigger " + f[field] +
                                (was ? ", which the merge removes" : ", which its side lacks and the merge adds"));
        }
    }

    std::vector<std::string> listed_lines(const MeaningGroup& g) {
        std::vector<std::string> lines;
        for (const MeaningEntry& e : g.entries) {
            std::vector<std::string> f = meaning_fields(e.value);
            // The owner passed along is what a conflict message names as the entry that holds the
            // reference.
            for (std::string& field : f) field = resolved(field, g.name + " " + e.id);
            std::string value;
            // A team's meaning has seven plain fields, then its members and its missions as two
            // blank-separated lists. The file wants a count before each list, so the counts are
            // made from the items: "a b" becomes "2,a,b" and an empty list "0".
            if (g.section == "TeamTypes" && f.size() == 9) {
                for (size_t i = 0; i < 7; ++i) value += f[i] + ",";
                for (const size_t list : {size_t{7}, size_t{8}}) {
                    std::vector<std::string> items;
                    for (std::string_view item : strtok_tokens(f[list], " ")) items.emplace_back(item);
                    value += std::to_string(items.size());
                    for (const std::string& item : items) value += "," + item;
                    // Divides the last member from the count of missions; the second list ends the
                    // value and needs none.
                    if (list == 7) value += ",";
                }
            } else {
                for (size_t i = 0; i < f.size(); ++i) value += (i ? "," : "") + f[i];
            }
            // The name, not the id: namesakes are told apart by their places.
            lines.push_back(e.key + "=" + value);
        }
        return lines;
    }

    // The keys of a section found by key, set in ours' lines where the merge
    // took another value.
    std::vector<std::string> keyed_lines(const MeaningGroup& g, const MeaningGroup* mine, const IniSection* s) {
        KeyedSection k = KeyedSection::from(g.section, s);
        for (const MeaningEntry& e : g.entries) {
            // A key whose merged value is ours' is not set, so its line keeps its spacing and
            // comment. The comparison uses value, while the line gets line_value.
            const MeaningEntry* was = entry_in(mine, e.id);
            if (!was || was->value != e.value) k.set(e.key, e.line_value);
        }
        // Keys that ours has and the merge does not are taken out, or the removal made by theirs
        // would be lost.
        if (mine)
            for (const MeaningEntry& e : mine->entries)
                if (!entry_in(&g, e.id)) k.erase(e.key);
        return k.lines();
    }

    // The merged group as a section's lines, or nullopt to leave it out.
    std::optional<std::vector<std::string>> lines_of(const MeaningGroup& g, const IniFile& doc) {
        const MeaningGroup* mine = ours.group(g.name);
        const MeaningGroup* other = theirs.group(g.name);
        // An empty group leaves its section out. Placed groups and [Base] are the exception: such
        // a section stays, with its header alone or with "Count=0".
        if (g.entries.empty() && g.kind != MeaningKind::placed && g.section != "Base") return std::nullopt;
        // A group as theirs holds it is written as theirs wrote it.
        if (other && !other->raw.empty() && same_entries(&g, other) && !same_entries(&g, mine) &&
            (g.kind == MeaningKind::lines || g.section == "Briefing"))
            return std::vector<std::string>(other->raw.begin() + 1, other->raw.end());
        // section_index counts the sections of the text ours was read from, so doc must be parsed
        // from that same text.
        const IniSection* s = mine && mine->section_index >= 0 ? &doc.sections()[static_cast<size_t>(mine->section_index)]
                                                               : nullptr;
        std::vector<std::string> lines;
        switch (g.kind) {
            case MeaningKind::keyed:
                // Waypoints are written anew from the merged entries and keep nothing of ours'
                // lines.
                if (g.section == "Waypoints") {
                    for (const MeaningEntry& e : g.entries) lines.push_back(e.key + "=" + e.line_value);
                    return lines;
                }
                return keyed_lines(g, mine, s);
            case MeaningKind::listed:
                if (g.section == "Base") {
                    // Counts the numbered entries. Player is an entry of the section too but takes
                    // no number, or the keys after it would shift.
                    int n = 0;
                    for (const MeaningEntry& e : g.entries) {
                        if (e.id == "Player") {
                            lines.push_back("Player=" + e.line_value);
                            continue;
                        }
                        char key[16];
                        // At least three digits: 000, 001 and so on, growing to four from the
                        // thousandth entry.
                        std::snprintf(key, sizeof key, "%03d", n++);
                        lines.push_back(std::string(key) + "=" + e.line_value);
                    }
                    // Made from the entries just written, so twelve of them give keys 000 to 011
                    // and a count of 12.
                    lines.push_back("Count=" + std::to_string(n));
                    return lines;
                }
                return listed_lines(g);
            case MeaningKind::placed: {
                // Objects found by the cell in their value are numbered afresh.
                const bool keyed_by_cell =
                    g.section == "TERRAIN" || g.section == "CellTriggers" || g.section == "SMUDGE";
                // Moves on only for entries without a cell key, which get 0, 1, 2 in the merged
                // order.
                int n = 0;
                for (const MeaningEntry& e : g.entries)
                    lines.push_back((keyed_by_cell ? e.key : std::to_string(n++)) + "=" + e.line_value);
                return lines;
            }
            case MeaningKind::lines:
                // merge_whole takes such a group from one side, and theirs was handled above, so
                // what is left is ours' own text. The first raw line is skipped because the caller
                // writes the header.
                return mine && !mine->raw.empty() ? std::vector<std::string>(mine->raw.begin() + 1, mine->raw.end())
                                                  : std::vector<std::string>{};
            case MeaningKind::terrain:
            case MeaningKind::overlay: break;
        }
        return std::nullopt;
    }

    // Ours' document with every section whose merged meaning differs from
    // ours' written afresh, and the sections ours lacks added.
    std::string document(std::string_view ours_text) {
        // Both checks look at the whole merge before any text is made, since sections copied
        // unchanged below do not pass through lines_of.
        for (const MeaningGroup& g : merged.groups)
            if (g.kind == MeaningKind::listed)
                for (const MeaningEntry& e : g.entries) check_dangling(g, e);
        for (const MeaningGroup& g : merged.groups)
            if (g.kind == MeaningKind::placed) check_trigger_names(g);
        const IniFile doc = IniFile::parse(ours_text);
        std::string out;
        for (const std::string_view c : doc.leading_comments()) (out += c) += crlf;
        std::map<int, const MeaningGroup*> at;  // section index -> ours' group
        // A group with a negative index has no section in ours' text and is left for the second
        // loop. A section that no group points to is copied as it stands.
        for (const MeaningGroup& g : ours.groups)
            if (g.section_index >= 0) at[g.section_index] = &g;
        std::set<std::string> written;
        const std::vector<IniSection>& sections = doc.sections();
        for (size_t i = 0; i < sections.size(); ++i) {
            const IniSection& s = sections[i];
            const auto found = at.find(static_cast<int>(i));
            const MeaningGroup* mine = found == at.end() ? nullptr : found->second;
            const MeaningGroup* now = mine ? merged.group(mine->name) : nullptr;
            // No group's (the packs, encoded afresh by the writer; [Digest]),
            // or unchanged: as ours has it.
            if (!mine || !now || mine->kind == MeaningKind::terrain || mine->kind == MeaningKind::overlay ||
                same_entries(mine, now)) {
                put_section(out, s.header, s.lines);
                // An unchanged section counts as written too, or the loop below would add it a
                // second time.
                if (mine) written.insert(mine->name);
                continue;
            }
            // Marked before lines_of is asked, so a section it leaves out is not taken up again
            // below.
            written.insert(mine->name);
            if (const auto lines = lines_of(*now, doc)) put_section(out, "[" + now->section + "]", *lines);
        }
        // What remains are groups that ours has no section for; they go to the end in the order of
        // the merged groups, and empty ones add no bare header.
        for (const MeaningGroup& g : merged.groups) {
            if (written.count(g.name) || g.kind == MeaningKind::terrain || g.kind == MeaningKind::overlay) continue;
            if (g.entries.empty()) continue;
            if (const auto lines = lines_of(g, doc)) put_section(out, "[" + g.section + "]", *lines);
        }
        return out;
    }
};

}  // namespace

MergeResult merge_scenarios(std::string_view base_text, std::string_view ours_text, std::string_view theirs_text,
                            const IniFile& config) {
    // Lives for this one call. It is made on the heap because the map is too large for a usual
    // stack frame.
    const auto map = std::make_unique<ScenarioMap>();
    MergeWorkspace workspace{*map, decoder::encode_pack};
    return merge_scenarios(base_text, ours_text, theirs_text, config, workspace);
}

MergeResult merge_scenarios(std::string_view base_text, std::string_view ours_text, std::string_view theirs_text,
                            const IniFile& config, MergeWorkspace& workspace) {
    // A text given twice (a side that did not change the file at all) is read once.
    ScenarioMeaning read[3];
    // The same order as the labels and as the arguments of merge_meanings; one index serves all
    // three arrays.
    const std::string_view texts[3] = {base_text, ours_text, theirs_text};
    const ScenarioMeaning* meaning[3] = {};
    static const char* const labels[3] = {"BASE", "OURS", "THEIRS"};
    for (size_t i = 0; i < 3; ++i) {
        // Looks for an equal text among the earlier ones and shares its meaning. If ours equals
        // base, meaning[1] points to read[0] and read[1] stays unused.
        for (size_t j = 0; j < i && !meaning[i]; ++j)
            if (texts[j] == texts[i]) meaning[i] = meaning[j];
        if (meaning[i]) continue;
        std::string error;
        // The first text that cannot be read ends the merge, with its label in front of the error,
        // as in "THEIRS: ...". Conflicts stay empty then.
        if (!read_meaning(texts[i], read[i], &error, workspace.map)) {
            MergeResult result;
            result.error = std::string(labels[i]) + ": " + error;
            return result;
        }
        meaning[i] = &read[i];
    }
    return merge_meanings(*meaning[0], *meaning[1], *meaning[2], ours_text, config, workspace);
}

MergeResult merge_meanings(const ScenarioMeaning& base, const ScenarioMeaning& ours, const ScenarioMeaning& theirs,
                           std::string_view ours_text, const IniFile& config, MergeWorkspace& workspace) {
    MergeResult result;
    Merger merger{base, ours, theirs, {}};
    const ScenarioMeaning merged = merger.merge();
    result.conflicts = std::move(merger.conflicts);
    // Returned before Writer runs, because a clashing value in merged is just a placeholder taken
    // from one side. The text stays empty.
    if (!result.conflicts.empty()) return result;

    // These conflicts are about references between entries, which Merger does not see as it treats
    // every group by itself.
    Writer writer{merged, ours, theirs, {}};
    const std::string document = writer.document(ours_text);
    if (!writer.conflicts.empty()) {
        result.conflicts = std::move(writer.conflicts);
        return result;
    }
    // The document read into the model and saved as the editor saves, with
    // both packs encoded from the merged layers.
    const IniFile doc = IniFile::parse(document);
    ScenarioMap& map = workspace.map;
    // The workspace's map may still hold the scenario read last, so it is cleared before the
    // merged document goes in.
    map.reset();
    auto state = std::make_unique<ScenarioState>();
    load_scenario(doc, map, *state);
    const std::vector<uint8_t> map_bytes = terrain_bytes(merged);
    const std::vector<uint8_t> overlay_bytes(merged.overlays.begin(), merged.overlays.end());
    ScenarioWriter out(doc, config, map, *state, -1);
    // The document still carries ours' packs, as Writer copied those sections unread. Both are
    // replaced here, or changes to the cells made by theirs would be missing.
    for (const auto& [kind, bytes, section] : {std::tuple{decoder::PackKind::map, &map_bytes, "MapPack"},
                                              std::tuple{decoder::PackKind::overlay, &overlay_bytes, "OverlayPack"}}) {
        const decoder::PackEncoding encoded = workspace.encode_pack(kind, *bytes);
        // An encoding without lines means the layer could not be packed; the error names the
        // section and the reason.
        if (encoded.lines.empty()) {
            result.error = std::string("[") + section + "] " + decoder::unpackable_words(encoded);
            return result;
        }
        out.replace_pack(section, encoded.lines);
    }
    // Taken before the check below, which reads into the same map that the writer was given.
    std::string text = out.text();

    // The merge must read back as merged; anything else would be a fault of
    // ours, and a wrong file is worse than none.
    ScenarioMeaning check;
    std::string error;
    if (!read_meaning(text, check, &error, map)) {
        result.error = "the merged scenario does not read back: " + error;
        return result;
    }
    // Compares the merged meaning with what the finished text says. Only the first difference goes
    // into the error, as one is enough to refuse the text.
    const MeaningDiff differs = diff_meanings(merged, check);
    if (!differs.same()) {
        result.error = "the merged scenario does not read back as merged: " + differs.lines.front();
        return result;
    }
    result.text = std::move(text);
    return result;
}

}  // namespace vorlex::scenario
