/*
 * Cuts a comma-separated list one name per call, with the caller's view carrying the progress
 * between calls.
 */
#include "engine/core/describe.h"

namespace engine::describe {

std::string_view TakeName(std::string_view& names) {
    const std::size_t comma = names.find(',');
    // Without a comma, npos makes this the whole rest.
    std::string_view name = names.substr(0, comma);
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    const std::size_t first = name.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    name = name.substr(first, name.find_last_not_of(" \t\n") - first + 1);
    // Drops one underscore at most: "a__" gives "a_", and a lone "_" stays.
    if (name.size() > 1 && name.back() == '_') name.remove_suffix(1);
    return name;
}

}  // namespace engine::describe
