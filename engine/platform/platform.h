#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "engine/platform/notification_service.h"
#include "engine/platform/review_service.h"
#include "engine/render/image.h"

namespace engine {

// Opens links in another app (the browser, the mail program, the store).
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

// Keeps every opened link; the headless driver lists them in its dump.
class RecordingLinkOpener : public LinkOpener {
  public:
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Wall-clock time: the current instant and the local time zone's offset at it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point NowUtc() const { return std::chrono::system_clock::now(); }
    // Seconds to add to UTC for local time at `utc`.
    virtual long LocalOffsetSeconds(std::chrono::system_clock::time_point utc) const;
};

// Rasterises one line of text (UTF-8) into a white-on-transparent picture.
class FontRasterizer {
  public:
    virtual ~FontRasterizer() = default;
    virtual bool RenderText(const std::string& utf8, int pixelSize, bool bold, Image& out) = 0;
};

// Who the app is: the game gives its package identifier (settings keys, store links, the desktop's
// data folder and menu entry), its name as people see it and its version; the backend says which
// platform runs it.
struct AppInfo {
    std::string identifier;
    std::string name;
    std::string version;
    std::string platform = "desktop";  // "desktop", "android", "ios", "headless"
};

// The platform services of the current run, set up by the backend before the first scene.
struct Platform {
    static Platform& Get();

    std::string dataPath;   // persistent data folder
    std::string assetPath;  // build/assets (pictures, audio, skeletons, splash)
    KeyValueStore settings;
    std::shared_ptr<LinkOpener> links = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<FontRasterizer> fonts;
    AppInfo app;
    // Quits the app (closes the window); the headless driver ends its run.
    std::function<void()> quit;
    // Local notifications and the store's in-app review; a backend may set its own before the
    // first scene. Left null, they are made on first use: on "desktop" the notifications are kept in
    // "notifications.json" in the data folder and shown through `notificationDisplay` (logged when
    // it is null), elsewhere every call is recorded; the review completes with "store app not found".
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<NotificationDisplay> notificationDisplay;
    std::shared_ptr<ReviewService> reviews;
    NotificationService& Notifications();
    ReviewService& Reviews();
};

}  // namespace engine
