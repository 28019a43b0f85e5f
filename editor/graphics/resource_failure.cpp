/*
 * Joins the lines unchanged, so a success gives an empty string.
 */
#include "editor/graphics/resource_failure.h"

std::string ResourceFailure::text() const {
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}
