#pragma once

#include <optional>
#include <string>

// The persisted session: one record in the file "sess.ion" of the data folder.
struct AppSession {
    // The first start, as the decimal text of a signed 64-bit number (negative: see TicksNowLocalMark).
    std::string firstTimeOpenDate;
};

// Reads and writes the session file: the Base64 text of the UTF-8 bytes of compact JSON, or the
// JSON itself when the debug switch is on. Unknown keys are ignored; failures go to the debug log.
struct SaveSystem {
    static constexpr const char* kFileName = "sess.ion";
    static bool SaveJsonAsBase64();
    static std::string FilePath();
    static std::optional<AppSession> LoadAppSession();
    static void SaveConfig(const AppSession& session);

    // The text form of a session and back (exposed for tests and the fuzzer): the file's whole text,
    // Base64 or plain JSON, to a session; false with the failure's text.
    static std::string ToCompactJson(const AppSession& session);
    static bool ParseSessionText(const std::string& text, bool base64, AppSession& session,
                                 std::string& error);
};

// 100-ns intervals from 0001-01-01 00:00:00 UTC to now (UTC) with bit 63 set as the local-time
// mark, read as a signed 64-bit integer (so it is negative).
long long TicksNowLocalMark();
