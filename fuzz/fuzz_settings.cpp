// The settings file: any text read as the settings store reads its file.
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::KeyValueStore store;  // in memory only: nothing is written
    std::string error;
    if (!store.ReadText(text, &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(!store.HasKey("sound"));
        return 0;
    }
    (void)store.GetInt("sound", 1);
    (void)store.GetString("inAppRateShown");
    store.SetInt("sound", 0);
    FUZZ_CHECK(store.GetInt("sound", 1) == 0);
    return 0;
}
