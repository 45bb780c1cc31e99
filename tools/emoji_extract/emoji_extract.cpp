// emoji_extract: reads an Iconify JSON icon set and writes the listed icons as SVG files.
//
//   emoji_extract <package dir> <list.txt> <out dir> <credits out> [own credits file]
//
// The package dir holds icons.json, info.json and package.json. The list names one icon per line
// ("#" starts a comment). Each icon becomes <out dir>/<name>.svg with a 1024 px intrinsic size, so
// that other SVGs can place it with <image> and still rasterise it crisply. A file is only
// rewritten when its content changes, which keeps the build incremental. The set's licence must be
// a permissive one we ship (MIT); anything else stops the build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/common/text_files.h"

namespace fs = std::filesystem;
using nlohmann::json;
using tools::ReadText;
using tools::WriteIfChanged;

namespace {

// Given to the longer side; ToSvg scales the other in proportion.
constexpr int kIntrinsicSize = 1024;

std::vector<std::string> ReadList(const fs::path& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // "  cat  # pet" gives "cat". The \r goes too, for lists saved with Windows line ends, and
        // a line holding only a comment or blanks is skipped.
        auto b = line.find_first_not_of(" \t\r");
        auto e = line.find_last_not_of(" \t\r");
        if (b == std::string::npos) continue;
        names.push_back(line.substr(b, e - b + 1));
    }
    return names;
}

// The properties of an icon after its aliases are followed. `rotate` is a running sum and may pass
// 3; ToSvg reduces it.
struct Icon {
    std::string body;
    double left = 0, top = 0, width = 16, height = 16;
    bool hFlip = false, vFlip = false;
    int rotate = 0;  // quarter turns
};

// A field missing from `j` keeps its present value, so calls can be layered: the set's defaults
// first, then the icon, then its aliases. Flips and turns are left to Resolve because they combine
// with earlier ones instead of replacing them.
void ApplyProps(const json& j, Icon& icon) {
    icon.left = j.value("left", icon.left);
    icon.top = j.value("top", icon.top);
    icon.width = j.value("width", icon.width);
    icon.height = j.value("height", icon.height);
}

// Resolves a name through aliases (an alias may flip or turn its parent).
bool Resolve(const json& set, const std::string& name, Icon& icon, int depth = 0) {
    // Stops aliases that point at each other in a circle. A chain of up to eight aliases still
    // reaches its icon.
    if (depth > 8) return false;
    const json& icons = set["icons"];
    if (icons.contains(name)) {
        const json& j = icons[name];
        icon.body = j.value("body", "");
        ApplyProps(j, icon);
        // Exclusive or, so that a flipped alias of a flipped icon comes out unflipped.
        icon.hFlip ^= j.value("hFlip", false);
        icon.vFlip ^= j.value("vFlip", false);
        icon.rotate += j.value("rotate", 0);
        // An icon without a body counts as not found, which main reports as a failure.
        return !icon.body.empty();
    }
    if (set.contains("aliases") && set["aliases"].contains(name)) {
        const json& a = set["aliases"][name];
        // The parent goes first, so that the alias's own position and size override it and its
        // flips and turns add to the parent's.
        if (!Resolve(set, a.value("parent", ""), icon, depth + 1)) return false;
        ApplyProps(a, icon);
        icon.hFlip ^= a.value("hFlip", false);
        icon.vFlip ^= a.value("vFlip", false);
        icon.rotate += a.value("rotate", 0);
        return true;
    }
    return false;
}

// %g drops trailing zeros and keeps six significant digits: 16 stays "16" and 284.4444 becomes
// "284.444".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string ToSvg(const Icon& icon) {
    std::string body = icon.body;
    // Flips and turns about the view box centre, as the Iconify format defines them.
    double cx = icon.left + icon.width / 2, cy = icon.top + icon.height / 2;
    // SVG applies the rightmost entry of a transform list first, so the flip happens before the
    // turn.
    std::string transform;
    // Five quarter turns leave 1, a turn of 90 degrees; four leave none, and no rotate is written.
    if (icon.rotate % 4)
        transform += "rotate(" + Num(90.0 * (icon.rotate % 4)) + " " + Num(cx) + " " + Num(cy) + ") ";
    if (icon.hFlip || icon.vFlip) {
        // Moves the centre to the origin, mirrors and moves back. In a 16 x 16 box the centre is
        // 8, so a horizontal flip takes x = 2 to -6, 6 and finally 14.
        transform += "translate(" + Num(cx) + " " + Num(cy) + ") scale(" + (icon.hFlip ? "-1" : "1") + " " +
                     (icon.vFlip ? "-1" : "1") + ") translate(" + Num(-cx) + " " + Num(-cy) + ")";
    }
    if (!transform.empty()) body = "<g transform=\"" + transform + "\">" + body + "</g>";
    // A 36 x 18 icon gets width 1024 and height 512. The viewBox keeps the icon's own units, so
    // the body needs no scaling.
    double longest = std::max(icon.width, icon.height);
    std::string w = Num(kIntrinsicSize * icon.width / longest),
                h = Num(kIntrinsicSize * icon.height / longest);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"" + Num(icon.left) + " " + Num(icon.top) + " " +
           Num(icon.width) + " " + Num(icon.height) + "\">" + body + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: emoji_extract <package dir> <list.txt> <out dir> <credits out> [own credits]\n";
        return 2;
    }
    fs::path pkg = argv[1];
    json set, info, package;
    // Reading a file that is missing or malformed throws a parse error, so one handler covers
    // both.
    try {
        std::ifstream(pkg / "icons.json") >> set;
        std::ifstream(pkg / "info.json") >> info;
        std::ifstream(pkg / "package.json") >> package;
    } catch (const std::exception& e) {
        std::cerr << "emoji_extract: cannot read the icon set in " << pkg << ": " << e.what() << "\n";
        return 1;
    }
    const std::set<std::string> allowed = {"MIT", "Apache-2.0", "CC0-1.0", "OFL-1.1"};
    std::string spdx = info.contains("license") ? info["license"].value("spdx", "") : "";
    std::string pkgLicence = package.value("license", "");
    // The icon data and the package each state a licence, and the two must agree as well as be in
    // the list. Passing this also proves that `info` has a "license" object, which the credits
    // below read without checking.
    if (!allowed.count(spdx) || pkgLicence != spdx) {
        std::cerr << "emoji_extract: licence of the icon set is '" << spdx << "' / '" << pkgLicence
                  << "', not one we ship\n";
        return 1;
    }

    fs::path outDir = argv[3];
    fs::create_directories(outDir);
    // A bad name or a failed write is counted and the loop goes on, so one run reports them all;
    // any failure makes the exit code 1.
    int failures = 0;
    int count = 0;
    // The set's own left, top, width and height apply to each icon that gives none. Every icon
    // starts from a fresh copy, so nothing carries over from the one before.
    Icon defaults;
    ApplyProps(set, defaults);
    for (const std::string& name : ReadList(argv[2])) {
        Icon icon = defaults;
        if (!Resolve(set, name, icon)) {
            std::cerr << "emoji_extract: no icon named '" << name << "'\n";
            ++failures;
            continue;
        }
        if (!WriteIfChanged(outDir / (name + ".svg"), ToSvg(icon))) {
            std::cerr << "emoji_extract: cannot write " << (outDir / (name + ".svg")) << "\n";
            ++failures;
        }
        ++count;
    }

    std::string author = info.contains("author") ? info["author"].value("name", "") : "";
    std::string url = info.contains("author") ? info["author"].value("url", "") : "";
    std::string licenceUrl = info["license"].value("url", "");
    // Built in memory first, so that WriteIfChanged can compare the whole text and leave an
    // unchanged credits file alone.
    std::ostringstream credits;
    credits << "Pictures\n\n"
            << info.value("name", "icon set") << " by " << author << "\n"
            << "  " << url << "\n"
            << "  Licence: " << info["license"].value("title", spdx) << " (" << licenceUrl << ")\n"
            << "  Used through the package " << package.value("name", "") << " "
            << package.value("version", "") << " (" << count << " pictures).\n";
    if (argc > 5) {
        std::string own;
        if (ReadText(argv[5], own)) credits << "\n" << own;
    }
    fs::path creditsPath = argv[4];
    fs::create_directories(creditsPath.parent_path());
    if (!WriteIfChanged(creditsPath, credits.str())) {
        std::cerr << "emoji_extract: cannot write " << creditsPath << "\n";
        ++failures;
    }
    return failures ? 1 : 0;
}
