/*
 * Turns the [Basic] Player value into an index in the house table, -1 when the key is missing.
 */
#include "editor/edit/selections.h"

#include "editor/scenario/type_tables.h"

namespace vorlex::edit {

int scenario_player_house(const vorlex::ini::IniFile& scenario_ini) {
    const std::string_view* player = scenario_ini.value("Basic", "Player");
    return player ? vorlex::scenario::TypeTables::houses.find_exact(*player) : -1;
}

}  // namespace vorlex::edit
