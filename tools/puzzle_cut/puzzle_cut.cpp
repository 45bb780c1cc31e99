// puzzle_cut: composes one square picture per animal (its emoji large on a scene) and cuts it into
// four jigsaw pieces, all as SVG files for the rasteriser.
//
//   puzzle_cut <out dir> <scene dir> <emoji dir> [--quarters <pictures.txt>] <animal>=<scene> ...
//
// For every animal it writes puzzle-<animal>.svg (the whole picture), puzzle-<animal>-<tl|tr|bl|br>
// .svg (the pieces) and puzzle-<animal>-board.svg (a framed, faded copy with the cut lines), and
// once puzzle-outline-<tl|tr|bl|br>.svg (a line along each piece's edge, shared by all animals).
// Scenes are read from <scene dir>/puzzle-scene-<scene>.svg, emoji from <emoji dir>/<animal>.svg.
//
// With --quarters it also composes each picture of the list (a scene with several emoji) and cuts
// it straight into quarters-<name>-<tl|tr|bl|br>.svg (3.5 units square, rounded corners), plus
// quarters-<name>.svg (the whole) and once quarters-board.svg (the 2 x 2 board of holders).
//
// Units: 100 SVG units are one world unit. The picture is 700 units square, so each cell is 350;
// a piece's canvas adds a margin of 100 on every side for the tabs, which keeps the cell's centre
// at the canvas centre (pivot 0.5, 0.5) and puts the piece homes at (+-1.75, +-1.75) around the
// picture's centre. The board adds a 40 unit frame.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/text_files.h"

namespace fs = std::filesystem;
using tools::ReadText;
using tools::WriteIfChanged;

namespace {

constexpr double kSize = 700;
constexpr double kCell = kSize / 2;
constexpr double kMargin = 100;
constexpr double kFrame = 40;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}
std::string Pt(Vec p) {
    return Num(p.x) + " " + Num(p.y);
}

// One edge from a to b; bump is the unit direction a knob bulges (zero for a straight edge).
// The knob is symmetric, so walking the edge backwards with the same bump draws the same curve,
// which is what makes neighbouring pieces fit.
std::string Edge(Vec a, Vec b, Vec bump) {
    if (bump.x == 0 && bump.y == 0) return "L " + Pt(b) + " ";
    Vec d = b - a;
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    auto at = [&](double t, double n) { return a + d * t + bump * (n * len); };
    std::ostringstream s;
    s << "L " << Pt(at(0.37, 0)) << " ";
    s << "C " << Pt(at(0.42, 0)) << " " << Pt(at(0.44, 0.05)) << " " << Pt(at(0.41, 0.09)) << " ";
    s << "C " << Pt(at(0.36, 0.17)) << " " << Pt(at(0.39, 0.255)) << " " << Pt(at(0.5, 0.255)) << " ";
    s << "C " << Pt(at(0.61, 0.255)) << " " << Pt(at(0.64, 0.17)) << " " << Pt(at(0.59, 0.09)) << " ";
    s << "C " << Pt(at(0.56, 0.05)) << " " << Pt(at(0.58, 0)) << " " << Pt(at(0.63, 0)) << " ";
    s << "L " << Pt(b) << " ";
    return s.str();
}

struct Piece {
    const char* id;
    Vec origin;    // top-left of the cell in picture units (y down)
    Vec bumps[4];  // top, right, bottom, left edges, walked clockwise
};

// Each piece has one tab and one blank: TL pushes right, TR down, BR left, BL up.
const Piece kPieces[4] = {
    {"tl", {0, 0}, {{0, 0}, {1, 0}, {0, -1}, {0, 0}}},
    {"tr", {kCell, 0}, {{0, 0}, {0, 0}, {0, 1}, {1, 0}}},
    {"bl", {0, kCell}, {{0, -1}, {-1, 0}, {0, 0}, {0, 0}}},
    {"br", {kCell, kCell}, {{0, 1}, {0, 0}, {0, 0}, {-1, 0}}},
};

std::string PiecePath(const Piece& p) {
    Vec c0 = p.origin, c1 = p.origin + Vec{kCell, 0}, c2 = p.origin + Vec{kCell, kCell},
        c3 = p.origin + Vec{0, kCell};
    return "M " + Pt(c0) + " " + Edge(c0, c1, p.bumps[0]) + Edge(c1, c2, p.bumps[1]) +
           Edge(c2, c3, p.bumps[2]) + Edge(c3, c0, p.bumps[3]) + "Z";
}

// The <svg> element of a file without any XML prolog, ready to nest inside another SVG.
std::string Nestable(const std::string& text) {
    auto start = text.find("<svg");
    return start == std::string::npos ? "" : text.substr(start);
}

std::string Open(double x, double y, double w, double h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
           "\" viewBox=\"" + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + "\">\n";
}

// The whole picture in picture units: the scene, a soft shadow, the animal standing on it.
std::string Picture(const std::string& scene, const std::string& emoji) {
    const double emojiSize = 520;
    std::ostringstream s;
    s << "<g>" << scene << "\n";
    s << "<ellipse cx=\"350\" cy=\"610\" rx=\"200\" ry=\"34\" fill=\"#1b3a5a\" opacity=\"0.18\"/>\n";
    s << "<g transform=\"translate(" << Num((kSize - emojiSize) / 2) << " 110) scale("
      << Num(emojiSize / 1024.0) << ")\">" << emoji << "</g>\n</g>\n";
    return s.str();
}

std::string Outline(const Piece& p) {
    std::string d = PiecePath(p);
    return "<path d=\"" + d +
           "\" fill=\"none\" stroke=\"#3d355c\" stroke-opacity=\"0.35\" stroke-width=\"11\" "
           "stroke-linejoin=\"round\"/>\n"
           "<path d=\"" +
           d + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"5\" stroke-linejoin=\"round\"/>\n";
}

struct Placed {
    std::string emoji;
    double x = 0, y = 0, size = 0;
};

// "<name> <scene> <emoji>:<x>:<y>:<size> ..." lines; "#" starts a comment.
bool ReadPictures(const fs::path& path,
                  std::vector<std::pair<std::string, std::pair<std::string, std::vector<Placed>>>>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name, scene, item;
        if (!(words >> name >> scene)) continue;
        std::vector<Placed> placed;
        while (words >> item) {
            Placed p;
            auto a = item.find(':'), b = item.find(':', a + 1), c = item.find(':', b + 1);
            if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
            p.emoji = item.substr(0, a);
            p.x = std::stod(item.substr(a + 1, b - a - 1));
            p.y = std::stod(item.substr(b + 1, c - b - 1));
            p.size = std::stod(item.substr(c + 1));
            placed.push_back(p);
        }
        out.push_back({name, {scene, placed}});
    }
    return true;
}

std::string QuarterBoard() {
    // Four holders 3.5 units square at (+-1.8, +-1.8) around the centre, on a rounded board.
    const double half = 400, cellHalf = 175, offset = 180;
    std::ostringstream b;
    b << Open(-half, -half, 2 * half, 2 * half);
    b << "<rect x=\"-396\" y=\"-384\" width=\"792\" height=\"784\" rx=\"70\" fill=\"#3d355c\" "
         "opacity=\"0.2\"/>\n";
    b << "<rect x=\"-400\" y=\"-400\" width=\"800\" height=\"790\" rx=\"70\" fill=\"#4fb3e8\"/>\n";
    b << "<rect x=\"-388\" y=\"-390\" width=\"776\" height=\"768\" rx=\"62\" fill=\"#7fcdf2\"/>\n";
    for (int i = 0; i < 4; ++i) {
        double cx = (i % 2 ? offset : -offset), cy = (i < 2 ? -offset : offset);
        b << "<rect x=\"" << Num(cx - cellHalf) << "\" y=\"" << Num(cy - cellHalf)
          << "\" width=\"350\" height=\"350\" "
          << "rx=\"26\" fill=\"#e3f4fc\" stroke=\"#b5e2f7\" stroke-width=\"6\"/>\n";
    }
    b << "</svg>\n";
    return b.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: puzzle_cut <out dir> <scene dir> <emoji dir> [--quarters <list>] "
                     "<animal>=<scene>...\n";
        return 2;
    }
    fs::path out = argv[1], sceneDir = argv[2], emojiDir = argv[3];
    fs::create_directories(out);
    int first = 4;
    fs::path quartersList;
    if (argc > 5 && std::string(argv[4]) == "--quarters") {
        quartersList = argv[5];
        first = 6;
    }
    int failures = 0;
    auto write = [&](const std::string& name, const std::string& text) {
        if (!WriteIfChanged(out / (name + ".svg"), text)) {
            std::cerr << "puzzle_cut: cannot write " << name << ".svg\n";
            ++failures;
        }
    };

    for (const Piece& p : kPieces) {
        write(std::string("puzzle-outline-") + p.id,
              Open(p.origin.x - kMargin, p.origin.y - kMargin, kCell + 2 * kMargin, kCell + 2 * kMargin) +
                  Outline(p) + "</svg>\n");
    }

    if (!quartersList.empty()) {
        std::vector<std::pair<std::string, std::pair<std::string, std::vector<Placed>>>> pictures;
        if (!ReadPictures(quartersList, pictures)) {
            std::cerr << "puzzle_cut: cannot read " << quartersList << "\n";
            return 1;
        }
        write("quarters-board", QuarterBoard());
        for (const auto& [name, rest] : pictures) {
            const auto& [sceneName, placed] = rest;
            std::string sceneText;
            if (!ReadText(sceneDir / ("puzzle-scene-" + sceneName + ".svg"), sceneText)) {
                std::cerr << "puzzle_cut: missing scene " << sceneName << "\n";
                ++failures;
                continue;
            }
            std::ostringstream pic;
            pic << "<g>" << Nestable(sceneText) << "\n";
            for (const Placed& p : placed) {
                std::string emojiText;
                if (!ReadText(emojiDir / (p.emoji + ".svg"), emojiText)) {
                    std::cerr << "puzzle_cut: missing emoji " << p.emoji << "\n";
                    ++failures;
                    continue;
                }
                pic << "<g transform=\"translate(" << Num(p.x - p.size / 2) << " " << Num(p.y - p.size / 2)
                    << ") scale(" << Num(p.size / 1024.0) << ")\">" << Nestable(emojiText) << "</g>\n";
            }
            pic << "</g>\n";
            const std::string base = "quarters-" + name;
            write(base, Open(0, 0, kSize, kSize) + pic.str() + "</svg>\n");
            for (const Piece& p : kPieces) {
                std::ostringstream q;
                q << Open(p.origin.x, p.origin.y, kCell, kCell);
                q << "<defs><clipPath id=\"cut\"><rect x=\"" << Num(p.origin.x + 3) << "\" y=\""
                  << Num(p.origin.y + 3) << "\" width=\"" << Num(kCell - 6) << "\" height=\""
                  << Num(kCell - 6) << "\" rx=\"24\"/></clipPath></defs>\n";
                q << "<g clip-path=\"url(#cut)\">" << pic.str() << "</g>\n";
                q << "<rect x=\"" << Num(p.origin.x + 3) << "\" y=\"" << Num(p.origin.y + 3) << "\" width=\""
                  << Num(kCell - 6) << "\" height=\"" << Num(kCell - 6)
                  << "\" rx=\"24\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\"/>\n";
                q << "</svg>\n";
                write(base + "-" + p.id, q.str());
            }
        }
    }

    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::cerr << "puzzle_cut: expected <animal>=<scene>, got " << arg << "\n";
            return 2;
        }
        std::string animal = arg.substr(0, eq), sceneName = arg.substr(eq + 1);
        std::string sceneText, emojiText;
        if (!ReadText(sceneDir / ("puzzle-scene-" + sceneName + ".svg"), sceneText) ||
            !ReadText(emojiDir / (animal + ".svg"), emojiText)) {
            std::cerr << "puzzle_cut: missing scene " << sceneName << " or emoji " << animal << "\n";
            ++failures;
            continue;
        }
        std::string picture = Picture(Nestable(sceneText), Nestable(emojiText));
        std::string base = "puzzle-" + animal;
        write(base, Open(0, 0, kSize, kSize) + picture + "</svg>\n");

        for (const Piece& p : kPieces) {
            std::ostringstream s;
            s << Open(p.origin.x - kMargin, p.origin.y - kMargin, kCell + 2 * kMargin, kCell + 2 * kMargin);
            s << "<defs><clipPath id=\"cut\"><path d=\"" << PiecePath(p) << "\"/></clipPath></defs>\n";
            s << "<g clip-path=\"url(#cut)\">" << picture << "</g>\n</svg>\n";
            write(base + "-" + p.id, s.str());
        }

        std::ostringstream b;
        b << Open(-kFrame, -kFrame, kSize + 2 * kFrame, kSize + 2 * kFrame);
        b << "<rect x=\"" << Num(-kFrame + 4) << "\" y=\"" << Num(-kFrame + 10) << "\" width=\""
          << Num(kSize + 2 * kFrame - 8) << "\" height=\"" << Num(kSize + 2 * kFrame - 10)
          << "\" rx=\"56\" fill=\"#3d355c\" opacity=\"0.2\"/>\n";
        b << "<rect x=\"" << Num(-kFrame) << "\" y=\"" << Num(-kFrame) << "\" width=\""
          << Num(kSize + 2 * kFrame) << "\" height=\"" << Num(kSize + 2 * kFrame - 6)
          << "\" rx=\"56\" fill=\"#ffb74d\"/>\n";
        b << "<rect x=\"" << Num(-kFrame + 10) << "\" y=\"" << Num(-kFrame + 8) << "\" width=\""
          << Num(kSize + 2 * kFrame - 20) << "\" height=\"" << Num(kSize + 2 * kFrame - 24)
          << "\" rx=\"48\" fill=\"#ffd180\"/>\n";
        b << "<defs><clipPath id=\"inside\"><rect x=\"0\" y=\"0\" width=\"700\" height=\"700\" "
             "rx=\"20\"/></clipPath></defs>\n";
        b << "<g clip-path=\"url(#inside)\"><rect width=\"700\" height=\"700\" fill=\"#fffaf0\"/>"
          << "<g opacity=\"0.32\">" << picture << "</g></g>\n";
        for (const Piece& p : kPieces)
            b << "<path d=\"" << PiecePath(p)
              << "\" fill=\"none\" stroke=\"#8d6e63\" stroke-opacity=\"0.7\" stroke-width=\"6\" "
                 "stroke-dasharray=\"18 12\" "
                 "stroke-linecap=\"round\"/>\n";
        b << "</svg>\n";
        write(base + "-board", b.str());
    }
    return failures ? 1 : 0;
}
