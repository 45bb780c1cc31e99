// The headless driver's script reader: any text, line by line, as `playmap --headless --script`
// reads it. Every command that reads has its numbers within their ranges.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "backends/headless/script_reader.h"
#include "engine/core/runtime.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, error;
    std::vector<headless::ScriptCommand> commands;
    while (std::getline(in, line)) {
        if (!headless::ReadScriptLine(line, commands, error)) {
            FUZZ_CHECK(!error.empty() && commands.empty());
            continue;
        }
        for (const headless::ScriptCommand& c : commands) {
            FUZZ_CHECK(c.seconds >= 0 && c.seconds <= headless::kMaxScriptWaitSeconds);
            FUZZ_CHECK(c.frames >= 0 && c.finger >= 0);
            FUZZ_CHECK(std::isfinite(c.point.x) && std::isfinite(c.point.y));
            if (c.kind == headless::ScriptCommand::Kind::Size)
                FUZZ_CHECK(engine::Runtime::IsValidScreenSize(c.width, c.height));
        }
    }
    return 0;
}
