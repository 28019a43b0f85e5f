// What a name field of a scenario line names: the entry equal to the whole
// field in either case, else the last entry the field begins with.
#include <gtest/gtest.h>

#include <string>

#include "editor/scenario/type_tables.h"

namespace {

using vorlex::scenario::NameTable;
using vorlex::scenario::TypeTables;

// Holds NameTable's answers for a field against an index found by a plain, case-sensitive scan of
// the names, with -1 for nothing, so the expected side does not rest on the lookup under test. The
// second test has no expected answers of its own: it puts the same fields to a table and to a copy
// without shapes, and asks that lookup and find_exact agree on both.
int index_of(const NameTable& table, const char* name) {
    for (int i = 0; i < table.count; ++i)
        if (std::string(table.names[i]) == name) return i;
    return -1;
}

TEST(TypeTables, NameFieldsNameTheEqualEntryElseTheLastPrefix) {
    struct Case {
        const char* why;
        const NameTable& table;
        const char* field;
        const char* named;  // nullptr: nothing
    };
    const Case cases[] = {
        {"equal", TypeTables::houses, "Greece", "Greece"},
        {"equal in other case", TypeTables::houses, "gREECE", "Greece"},
        {"a longer field: the entry it begins with", TypeTables::houses, "GreeceX", "Greece"},
        {"the later, longer prefix wins", TypeTables::infantry, "C10x", "C10"},
        {"an equal entry beats a later prefix", TypeTables::infantry, "C1", "C1"},
        {"several entries of one letter and length", TypeTables::terrain, "t12", "T12"},
        {"a prefix of an entry is nothing", TypeTables::terrain, "TC0", nullptr},
        {"a name of a letter no entry has", TypeTables::structures, "@@@", nullptr},
        {"an empty field", TypeTables::houses, "", nullptr},
        {"with a space inside", TypeTables::actions, "area guard", "Area Guard"},
    };
    for (const Case& c : cases) {
        const int expected = c.named ? index_of(c.table, c.named) : -1;
        // A case that names an entry the table does not hold would expect -1 and so pass on a
        // lookup that finds nothing; this stops it.
        ASSERT_TRUE(!c.named || expected >= 0) << c.why;
        EXPECT_EQ(c.table.lookup(c.field), expected) << c.why;
    }
}

// Without the compiled shapes every name is compared, to the same answers.
TEST(TypeTables, LookupsWithoutShapesAnswerTheSame) {
    for (const NameTable* t : {&TypeTables::houses, &TypeTables::infantry, &TypeTables::terrain,
                               &TypeTables::structures, &TypeTables::actions}) {
        // The pointer is cleared on a copy, so the shared table keeps its shapes for the other
        // side of the comparison.
        NameTable plain = *t;
        plain.shapes = nullptr;
        for (int i = 0; i < t->count; ++i) {
            const std::string name = t->names[i];
            // For the entry C10 the fields are C10, C109, C1 and xC10: equal, one character
            // longer, one shorter, and shifted so that the first letter differs.
            for (const std::string& field : {name, name + "9", name.substr(0, name.size() - 1), std::string("x") + name}) {
                EXPECT_EQ(plain.lookup(field), t->lookup(field)) << field;
                EXPECT_EQ(plain.find_exact(field), t->find_exact(field)) << field;
            }
        }
    }
}

}  // namespace
