/*
 * Fills the shared Platform object with the browser's folders and services. SetUpWebPlatform keeps
 * an order: the data folder and the write hook come before the settings are opened there, and the
 * asset path is set before the font is loaded from it. The small service classes pass requests to
 * the page's JavaScript or answer with a console line where a web page has nothing to offer.
 */
#include "backends/web/web_platform.h"

#include <memory>
#include <string>

#include "backends/web/web_library.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/platform/stb_font_rasterizer.h"

namespace webapp {
namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetFolder = "/assets";

class WebLinkOpener : public engine::LinkOpener {
  public:
    void OpenUrl(const std::string& url) override {
        if (!playmap_open_url(url.c_str()))
            playmap_console(1, ("Playmap: the browser blocked the new tab for " + url).c_str());
    }
};

// Reminders need a platform scheduler that a web page does not have: every call says so once.
class WebNotificationService : public engine::NotificationService {
  public:
    void RequestPermission() override { Unavailable(); }
    engine::NotificationPermission PermissionStatus() override {
        // Denied from the start, and RequestPermission does not change it.
        return engine::NotificationPermission::Denied;
    }
    void RegisterChannel(const engine::NotificationChannel&) override { Unavailable(); }
    void Send(const engine::LocalNotification&, const std::string&) override { Unavailable(); }
    // Nothing is ever scheduled, so there is nothing to cancel and no message to give.
    void CancelAll() override {}
    void CancelDisplayed() override {}

  private:
    void Unavailable() {
        // Shared by all three calls: the first one prints the line, the others stay silent.
        if (told_) return;
        told_ = true;
        playmap_console(0, "Playmap: reminders (local notifications) are not available in the browser");
    }
    bool told_ = false;
};

class WebReviewService : public engine::StorelessReviewService {
  public:
    std::shared_ptr<engine::ReviewOperation> RequestReviewFlow() override {
        playmap_console(0, "Playmap: the store's review prompt is not available in the browser");
        // The base class still makes the operation that the caller receives; this override only
        // adds the message.
        return StorelessReviewService::RequestReviewFlow();
    }
};

// The path is not needed, because the page copies the whole data folder.
void Persist(const std::string&) {
    playmap_persist();
}

}  // namespace

void SetUpWebPlatform() {
    engine::Platform& p = engine::Platform::Get();
    p.dataPath = kDataFolder;
    std::string error;
    if (!engine::EnsureDirectory(p.dataPath, &error)) engine::Log::Error(error);
    engine::SetFileWrittenHook(Persist);
    p.settings.Open(engine::JoinPath(p.dataPath, "settings.json"));
    p.assetPath = kAssetFolder;
    p.links = std::make_shared<WebLinkOpener>();
    p.fonts = engine::StbFontRasterizer::WithGameFont(p.assetPath);
    p.notifications = std::make_shared<WebNotificationService>();
    p.reviews = std::make_shared<WebReviewService>();
    p.app.platform = "web";
}

}  // namespace webapp
