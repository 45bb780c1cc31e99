#include "game/app/app_session.h"

#include <chrono>
#include <nlohmann/json.hpp>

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
    return j.dump();  // compact: no spaces, no line breaks
}

std::optional<AppSession> SaveSystem::LoadAppSession() {
    std::string path = FilePath();
    if (!engine::FileExists(path)) return std::nullopt;
    std::string text, err;
    if (!engine::ReadTextFile(path, text, &err)) {
        engine::Log::Warning(err);
        return std::nullopt;
    }
    std::string json = text;
    if (SaveJsonAsBase64()) {
        if (!engine::Base64Decode(text, json)) {
            engine::Log::Warning("Session file " + path + " is not valid Base64 text");
            return std::nullopt;
        }
        if (!engine::IsValidUtf8(json)) {
            engine::Log::Warning("Session file " + path + " does not hold valid UTF-8 text");
            return std::nullopt;
        }
    }
    try {
        nlohmann::json j = nlohmann::json::parse(json);
        if (!j.is_object()) throw std::runtime_error("the session is not a JSON object");
        AppSession session;
        auto it = j.find("firstTimeOpenDate");
        if (it != j.end() && it->is_string()) session.firstTimeOpenDate = it->get<std::string>();
        engine::Log::Info("appsession successfully read");
        return session;
    } catch (const std::exception& e) {
        engine::Log::Warning("Session file " + path + " cannot be read: " + e.what());
        return std::nullopt;
    }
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
    long long ticks = kTicksAtUnixEpoch + duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    unsigned long long marked = static_cast<unsigned long long>(ticks) | (1ULL << 63);
    return static_cast<long long>(marked);
}
