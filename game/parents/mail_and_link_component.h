#pragma once

#include <string>

#include "engine/core/object.h"

// The parents menu's contact links: the maker's website, its privacy page and the support mail.
// The addresses are settings of the build (BuildConfig).
class MailAndLinkComponent : public engine::Component {
  public:
    static std::string WebsiteLink();
    static std::string PrivacyPolicyLink();
    static std::string MailLink();

    void OpenWebsiteLink();
    void OpenMail();
    void OpenPrivacyPolicy();
};
