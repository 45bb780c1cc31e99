/*
 * Holds the wording of the parents menu: fixed titles and body text as constants, and the art
 * credits, which are read from the assets folder at run time.
 */
#include "game/parents/parents_texts.h"

#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"

namespace parents_texts {

const char* const kDearParentsTitle = "Dear parents";

const char* const kDearParentsBody =
    "Playmap is fifteen short, calm games for children from two to five.\n"
    "By dragging and tapping they sort colours and sizes, match shapes\n"
    "and silhouettes, count, remember pairs and finish puzzles, at their\n"
    "own pace: a gentle hint shows the next move, and nothing is ever lost.\n"
    "\n"
    "No ads. No purchases. No tracking.\n"
    "No accounts, nothing collected, nothing sent: the game needs no network.\n"
    "The buttons for grown-ups sit behind a small sum that you solve.";

const char* const kContactTitle = "Questions or ideas? We are happy to hear from you.";

// Reads the file afresh on each call and strips trailing line breaks, so a text ending in two
// blank lines comes back ending in its last word. The fallback line depends on the read failing,
// not on the text being empty.
std::string Credits() {
    std::string text;
    const std::string path = engine::JoinPath(engine::Platform::Get().assetPath, "credits.txt");
    if (!engine::ReadTextFile(path, text)) return "Art credits: see credits.txt next to the game's pictures.";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace parents_texts
