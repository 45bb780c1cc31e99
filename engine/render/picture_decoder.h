#pragma once

#include <functional>
#include <string>

#include "engine/render/image.h"

namespace engine {

// The one place where picture files (the atlas pages) become pixels. The default reads PNG with
// libpng straight into the picture (other formats through stb_image) as RGBA8; a platform without
// them (a web build that lets the browser decode) installs its own. It is called from the loading
// thread, so it must be safe to call from any thread. False with a message naming the file on
// failure.
using PictureDecoder = std::function<bool(const std::string& path, Image& out, std::string* error)>;

void SetPictureDecoder(PictureDecoder decoder);  // an empty one restores the default
bool DecodePicture(const std::string& path, Image& out, std::string* error);

}  // namespace engine
