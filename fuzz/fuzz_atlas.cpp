// Sprite atlas indexes: any text read as the index the asset step writes (its pages are looked for
// in a folder that does not exist, so only the index itself is read).
#include <cstdint>
#include <string>

#include "engine/render/sprite_library.h"
#include "engine/render/textures.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::TextureStore textures;
    engine::SpriteLibrary library;
    std::string error;
    if (!library.LoadIndexText(text, "/nonexistent-playmap-atlas", textures, &error))
        FUZZ_CHECK(!error.empty());
    (void)library.TryFind("ui-key-plate");
    return 0;
}
