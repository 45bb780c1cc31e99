/*
 * Turns the build's contact settings into URLs and passes them to the platform's link opener. Each
 * Open method sends exactly what its static getter returns, so the getters show the target without
 * opening it.
 */
#include "game/parents/mail_and_link_component.h"

#include "engine/platform/platform.h"
#include "game/app/build_config.h"

namespace {

// Without a link service on the platform the request is silently dropped.
void Open(const std::string& url) {
    if (auto& links = engine::Platform::Get().links) links->OpenUrl(url);
}

}  // namespace

std::string MailAndLinkComponent::WebsiteLink() {
    return BuildConfig::kWebsiteLink;
}

std::string MailAndLinkComponent::PrivacyPolicyLink() {
    return BuildConfig::kPrivacyLink;
}

std::string MailAndLinkComponent::MailLink() {
    return std::string("mailto:") + BuildConfig::kSupportMail;
}

void MailAndLinkComponent::OpenWebsiteLink() {
    Open(WebsiteLink());
}

void MailAndLinkComponent::OpenMail() {
    Open(MailLink());
}

void MailAndLinkComponent::OpenPrivacyPolicy() {
    Open(PrivacyPolicyLink());
}
