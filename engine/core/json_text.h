#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses a whole JSON text; false with the reader's message on failure. One check is added to the
// library's reader: it takes a NUL byte for the end of its input and would ignore whatever follows,
// so a text holding a NUL byte is refused here (JSON text never holds one; strings escape it).
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

}  // namespace engine
