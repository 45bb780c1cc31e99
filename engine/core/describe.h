#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// A component's Describe writes its state for the headless dump and the tests. Most of it is plain
// members written under their own names:
//   PLAYMAP_DESCRIBE_MEMBERS(fields, roundsToPlay, kidList, customersServed_);
// writes "roundsToPlay", "kidList" and "customersServed" (a private member's trailing '_' is not
// part of the name). The name is spelt once, so the key cannot drift from the member.
#define PLAYMAP_DESCRIBE_MEMBERS(fields, ...) ::engine::describe::Members((fields), #__VA_ARGS__, __VA_ARGS__)

namespace engine::describe {

// The next name of a comma-separated list, with white space and a trailing '_' dropped; `names`
// is left after it.
std::string_view TakeName(std::string_view& names);

template <typename... Values>
void Members(nlohmann::json& fields, std::string_view names, const Values&... values) {
    // A fold over the comma operator runs left to right: names and values stay in step.
    ((fields[std::string(TakeName(names))] = values), ...);
}

}  // namespace engine::describe
