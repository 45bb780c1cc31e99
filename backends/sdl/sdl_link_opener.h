#pragma once

#include "engine/platform/platform.h"

namespace sdlapp {

// Opens links with the desktop's browser or mail program (SDL_OpenURL); failures are logged.
class SdlLinkOpener : public engine::LinkOpener {
  public:
    void OpenUrl(const std::string& url) override;
};

}  // namespace sdlapp
