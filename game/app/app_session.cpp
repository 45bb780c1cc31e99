/*
 * Turns a session into the session file's text and back. Saving goes from compact JSON through
 * optional Base64 to an atomic write; loading undoes the same steps in reverse. The debug switch
 * picks the form both ways and the reader does not detect it, so a file must be read with the
 * setting it was written under.
 */
#include "game/app/app_session.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/base64.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "game/app/app_settings.h"

bool SaveSystem::SaveJsonAsBase64() {
    return !AppSettings::debugEnabled;
}

std::string SaveSystem::FilePath() {
    return engine::JoinPath(engine::Platform::Get().dataPath, kFileName);
}

std::string SaveSystem::ToCompactJson(const AppSession& session) {
    nlohmann::json j;
    j["firstTimeOpenDate"] = session.firstTimeOpenDate;
    // dump() throws on a string that is not valid UTF-8, so the date must be valid text.
    return j.dump();  // compact: no spaces, no line breaks
}

bool SaveSystem::ParseSessionText(const std::string& text, bool base64, AppSession& session,
                                  std::string& error) {
    std::string json = text;
    if (base64) {
        if (!engine::Base64Decode(text, json)) {
            error = "not valid Base64 text";
            return false;
        }
        // Base64 can decode to any bytes, so they are checked before the JSON reader gets them.
        if (!engine::IsValidUtf8(json)) {
            error = "does not hold valid UTF-8 text";
            return false;
        }
    }
    nlohmann::json j;
    if (!engine::ParseJsonText(json, j, &error)) return false;
    if (!j.is_object()) {
        error = "the session is not a JSON object";
        return false;
    }
    // Reset only once the text has proved to be an object, so a failure leaves the caller's
    // session untouched. A missing or non-string date stays empty, which AppManager takes as a
    // first start.
    session = AppSession{};
    auto it = j.find("firstTimeOpenDate");
    if (it != j.end() && it->is_string()) session.firstTimeOpenDate = it->get<std::string>();
    return true;
}

std::optional<AppSession> SaveSystem::LoadAppSession() {
    std::string path = FilePath();
    if (!engine::PathExists(path)) return std::nullopt;
    std::string text, err;
    // A read failure (a folder in its place, no permission) is logged with the system's own text.
    if (!engine::ReadTextFile(path, text, &err)) {
        engine::Log::Warning("Session: " + err);
        return std::nullopt;
    }
    AppSession session;
    if (!ParseSessionText(text, SaveJsonAsBase64(), session, err)) {
        engine::Log::Warning("Session file " + path + " cannot be read: " + err);
        return std::nullopt;
    }
    engine::Log::Info("appsession successfully read");
    return session;
}

void SaveSystem::SaveConfig(const AppSession& session) {
    std::string json = ToCompactJson(session);
    std::string text = SaveJsonAsBase64() ? engine::Base64Encode(json) : json;
    std::string err;
    if (!engine::WriteTextFileAtomic(FilePath(), text, &err)) engine::Log::Warning(err);
}

long long TicksNowLocalMark() {
    using namespace std::chrono;
    constexpr long long kTicksAtUnixEpoch = 621355968000000000LL;  // 0001-01-01 to 1970-01-01
    auto now = engine::Platform::Get().clock->NowUtc();
    // One second is 1,000,000,000 ns, or 10,000,000 ticks. At the Unix epoch itself the marked
    // result is -8602016068854775808.
    long long ticks = kTicksAtUnixEpoch + duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    unsigned long long marked = static_cast<unsigned long long>(ticks) | (1ULL << 63);
    return static_cast<long long>(marked);
}
