/*
 * Parses text into a JSON value, turning the library's exceptions into a false return.
 */
#include "engine/core/json_text.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error) {
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "a NUL byte at offset " + std::to_string(nul) + " (the text ends there)";
        return false;
    }
    try {
        // The assignment happens after a successful parse, so on failure out keeps its old value.
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine
