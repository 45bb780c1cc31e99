// atlas_pack: packs PNG pictures into atlas pages by scene and writes one JSON index.
//
//   atlas_pack --list <list.txt> --out <atlas dir> --manifest <m.json> [--manifest <more.json>...]
//              [--scenes <scenes.json> --skeletons <dir>] [--pngquant <program>]
//
// The list holds one picture a line: "<sprite name>\t<png path>\t<kind>[\t<ppu x 1000>]" where
// kind is "emoji" or "art" and the last column the pixels per world unit it was rasterised at. Manifests give
// per-sprite pivots and pixels per unit, kind defaults, and the names that also get a grey variant
// ("<name>-grey", for tinting at run time) or a silhouette
// ("<name>-silhouette", alpha kept, one dark colour). Later manifests override earlier ones.
//
// With --scenes, pictures are grouped by the scenes that use them (see scene_pictures.h): each
// group gets pages of its own, so a scene change loads and frees whole pages; pictures no scene
// lists go on "unlisted" pages of their own. Without it, every picture goes into one kept group.
//
// Pages are at most 4096 x 4096 and no bigger than their pictures need. Each picture is stored
// without its fully transparent margins, and a picture larger than a page is cut into tiles (see
// picture_pieces.h); the index says where each stored piece lies in the whole picture. Every piece
// keeps a 2 px border of the pixels around it, so filtering never pulls in a neighbour. A piece
// too big to share a page well (large, or longer than half a page) gets a page of its own, named
// after its picture. With --pngquant, pages are stored as palette PNGs (a page that would lose too
// much stays full colour).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>
#include <nlohmann/json.hpp>

#include "tools/atlas_pack/page_packer.h"
#include "tools/atlas_pack/picture_pieces.h"
#include "tools/atlas_pack/scene_pictures.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using atlas::kMaxPage;
using atlas::Picture;
constexpr int kPad = 2;

// A stored piece of a picture and where it went.
struct Placed {
    atlas::Piece piece;
    std::string page;
    int x = 0, y = 0;  // top-left of the piece inside its page (inside the border)
};

struct Entry {
    std::string name;
    std::string kind;
    Picture picture;  // the whole picture, until it is cut into pieces
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
    float listPpu = 0.0f;  // pixels per unit the rasteriser used, if the list gives it
    std::vector<Placed> pieces;
    bool exact = false;  // a grey or silhouette variant: its colours must stay exact
};

// One piece of one entry.
struct PieceRef {
    std::size_t entry = 0;
    std::size_t piece = 0;
};

struct Page {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<PieceRef> pieces;
    const atlas::Group* group = nullptr;
    bool exact = false;  // stored full colour: greys stay grey and silhouettes one colour
};

struct Settings {
    json kinds = json::object();
    json sprites = json::object();
    std::set<std::string> grey;
    std::set<std::string> silhouette;
    std::uint8_t silhouetteRgb[3] = {0x3d, 0x35, 0x5c};
    long ownPageArea = 1024L * 1024L;
};

bool LoadPicture(const std::string& path, Picture& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

int Luma(const std::uint8_t* p) {
    return (p[0] * 54 + p[1] * 183 + p[2] * 19) >> 8;
}

// Grey for tinting: the picture's brightness, stretched so its main colour is nearly white and a
// multiplied tint shows at full strength, while darker details stay darker.
Picture MakeGrey(const Picture& src) {
    std::vector<int> lumas;
    for (std::size_t i = 0; i < src.rgba.size(); i += 4)
        if (src.rgba[i + 3] > 128) lumas.push_back(Luma(&src.rgba[i]));
    int reference = 200;
    if (!lumas.empty()) {
        std::nth_element(lumas.begin(), lumas.begin() + lumas.size() * 3 / 4, lumas.end());
        reference = std::max(1, lumas[lumas.size() * 3 / 4]);
    }
    float gain = 240.0f / reference;
    Picture out = src;
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        int g = std::min(255, static_cast<int>(std::lround(Luma(&src.rgba[i]) * gain)));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = static_cast<std::uint8_t>(g);
    }
    return out;
}

Picture MakeSilhouette(const Picture& src, const std::uint8_t rgb[3]) {
    Picture out = src;
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        out.rgba[i] = rgb[0];
        out.rgba[i + 1] = rgb[1];
        out.rgba[i + 2] = rgb[2];
    }
    return out;
}

void ReadPivot(const json& j, float& x, float& y) {
    if (j.contains("pivot")) {
        const json& p = j["pivot"];
        if (p.is_array() && p.size() == 2) {
            x = p[0].get<float>();
            y = p[1].get<float>();
        } else if (p.is_object()) {
            x = p.value("x", x);
            y = p.value("y", y);
        }
    }
}

bool LoadManifest(const std::string& path, Settings& s) {
    json m;
    try {
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot open");
        in >> m;
    } catch (const std::exception& e) {
        std::cerr << "atlas_pack: cannot read manifest " << path << ": " << e.what() << "\n";
        return false;
    }
    for (auto key : {"emoji", "art"})
        if (m.contains(key)) s.kinds[key] = m[key];
    if (m.contains("sprites"))
        for (auto& [name, value] : m["sprites"].items()) s.sprites[name] = value;
    if (m.contains("grey"))
        for (auto& n : m["grey"]) s.grey.insert(n.get<std::string>());
    if (m.contains("silhouette"))
        for (auto& n : m["silhouette"]) s.silhouette.insert(n.get<std::string>());
    if (m.contains("silhouetteColor")) {
        std::string c = m["silhouetteColor"];
        if (c.size() == 7 && c[0] == '#')
            for (int i = 0; i < 3; ++i)
                s.silhouetteRgb[i] =
                    static_cast<std::uint8_t>(std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16));
    }
    s.ownPageArea = m.value("ownPageArea", s.ownPageArea);
    return true;
}

void Configure(Entry& e, const Settings& s) {
    if (s.kinds.contains(e.kind)) {
        const json& k = s.kinds[e.kind];
        e.pixelsPerUnit = k.value("pixelsPerUnit", e.pixelsPerUnit);
        ReadPivot(k, e.pivotX, e.pivotY);
    }
    // Variants share the settings of the picture they come from.
    std::string base = e.name;
    for (const char* suffix : {"-grey", "-silhouette"}) {
        std::string sfx = suffix;
        if (!s.sprites.contains(base) && base.size() > sfx.size() &&
            base.compare(base.size() - sfx.size(), sfx.size(), sfx) == 0)
            base = base.substr(0, base.size() - sfx.size());
    }
    if (s.sprites.contains(base)) {
        const json& j = s.sprites[base];
        e.pixelsPerUnit = j.value("pixelsPerUnit", e.pixelsPerUnit);
        ReadPivot(j, e.pivotX, e.pivotY);
    }
    // The rasteriser's figure wins: it already took the manifest's wish and the size cap into account.
    if (e.listPpu > 0) e.pixelsPerUnit = e.listPpu;
}

void Blit(std::vector<std::uint8_t>& page, int pageWidth, const Placed& placed) {
    const Picture& p = placed.piece.pixels;  // border included
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* s = &p.rgba[static_cast<std::size_t>(y) * p.width * 4];
        std::uint8_t* d =
            &page[(static_cast<std::size_t>(placed.y - kPad + y) * pageWidth + placed.x - kPad) * 4];
        std::copy(s, s + static_cast<std::size_t>(p.width) * 4, d);
    }
}

// Stores the page as a palette PNG when the quantiser keeps it looking the same; the full-colour
// PNG stays otherwise. True when the file at `path` is good either way.
bool Quantise(const std::string& pngquant, const std::string& path) {
    if (pngquant.empty()) return true;
    const std::string out = path + ".q.png";
    const std::string command = "'" + pngquant + "' --quality 70-100 --speed 3 --strip --force --output '" +
                                out + "' '" + path + "' 2>/dev/null";
    int status = std::system(command.c_str());
    std::error_code ec;
    if (status == 0 && fs::exists(out, ec)) {
        fs::rename(out, path, ec);
        return !ec;
    }
    fs::remove(out, ec);
    std::cout << "atlas_pack: " << fs::path(path).filename().string()
              << " stays full colour (a palette would lose too much)\n";
    return true;
}

double Mib(long long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string listPath, outDir, scenesPath, skeletonDir, pngquant;
    std::vector<std::string> manifests;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--list")
            listPath = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
        else if (a == "--manifest")
            manifests.push_back(argv[i + 1]);
        else if (a == "--scenes")
            scenesPath = argv[i + 1];
        else if (a == "--skeletons")
            skeletonDir = argv[i + 1];
        else if (a == "--pngquant")
            pngquant = argv[i + 1];
    }
    if (listPath.empty() || outDir.empty()) {
        std::cerr << "usage: atlas_pack --list <list.txt> --out <dir> --manifest <m.json>... [--scenes "
                     "<scenes.json> "
                     "--skeletons <dir>] [--pngquant <program>]\n";
        return 2;
    }
    Settings settings;
    for (const auto& m : manifests)
        if (!LoadManifest(m, settings)) return 1;

    std::vector<Entry> entries;
    std::set<std::string> seen;
    std::ifstream list(listPath);
    if (!list) {
        std::cerr << "atlas_pack: cannot read " << listPath << "\n";
        return 1;
    }
    std::string line;
    int failures = 0;
    while (std::getline(list, line)) {
        if (line.empty()) continue;
        auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        if (t1 == std::string::npos || t2 == std::string::npos) continue;
        Entry e;
        e.name = line.substr(0, t1);
        std::string path = line.substr(t1 + 1, t2 - t1 - 1);
        auto t3 = line.find('\t', t2 + 1);
        e.kind = line.substr(t2 + 1, t3 == std::string::npos ? std::string::npos : t3 - t2 - 1);
        if (t3 != std::string::npos) e.listPpu = std::stof(line.substr(t3 + 1)) / 1000.0f;
        if (!seen.insert(e.name).second) {
            std::cerr << "atlas_pack: two pictures named " << e.name << "\n";
            ++failures;
            continue;
        }
        if (!LoadPicture(path, e.picture)) {
            std::cerr << "atlas_pack: cannot read " << path << "\n";
            ++failures;
            continue;
        }
        entries.push_back(std::move(e));
    }
    // Variants come from the pictures just read.
    std::size_t originals = entries.size();
    for (std::size_t i = 0; i < originals; ++i) {
        if (settings.grey.count(entries[i].name)) {
            Entry g = entries[i];
            g.name += "-grey";
            g.picture = MakeGrey(entries[i].picture);
            g.exact = true;
            entries.push_back(std::move(g));
        }
        if (settings.silhouette.count(entries[i].name)) {
            Entry s = entries[i];
            s.name += "-silhouette";
            s.picture = MakeSilhouette(entries[i].picture, settings.silhouetteRgb);
            s.exact = true;
            entries.push_back(std::move(s));
        }
    }
    for (const auto& n : settings.grey)
        if (!seen.count(n)) std::cerr << "atlas_pack: grey variant asked for unknown picture " << n << "\n";
    for (const auto& n : settings.silhouette)
        if (!seen.count(n)) std::cerr << "atlas_pack: silhouette asked for unknown picture " << n << "\n";
    for (auto& e : entries) Configure(e, settings);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    std::map<std::string, std::size_t> entryByName;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entryByName[entries[i].name] = i;
        names.push_back(entries[i].name);
    }

    // Groups: by the scenes that use each picture, or one kept group of everything.
    atlas::SceneLists scenes;
    std::vector<atlas::Group> groups;
    std::vector<std::string> omitted;
    if (!scenesPath.empty()) {
        std::string error;
        if (!atlas::ReadSceneLists(scenesPath, scenes, error) ||
            (!skeletonDir.empty() && !atlas::AddSkeletonPictures(scenes, skeletonDir, error))) {
            std::cerr << "atlas_pack: " << error << "\n";
            return 1;
        }
        std::vector<std::string> problems;
        auto users = atlas::ScenesByPicture(scenes, names, problems);
        for (const std::string& p : problems) std::cerr << "atlas_pack: " << scenesPath << ": " << p << "\n";
        if (!problems.empty()) return 1;
        groups = atlas::GroupPictures(scenes, names, users, omitted);
    } else {
        groups.push_back(atlas::Group{"sprites", {}, {}, true, names});
    }

    // Each picture is cut into the pieces that are stored (margins trimmed, tiles of a big one).
    for (Entry& e : entries) {
        e.width = e.picture.width;
        e.height = e.picture.height;
        for (atlas::Piece& piece : atlas::CutPicture(e.picture, kMaxPage - 2 * kPad, kPad))
            e.pieces.push_back(Placed{std::move(piece), {}, 0, 0});
        e.picture = Picture{};
    }

    // Big pieces get their own page; the rest of each group share pages as small as they can be.
    std::vector<Page> pages;
    for (const atlas::Group& group : groups) {
        std::vector<PieceRef> shared;
        for (const std::string& name : group.pictures) {
            const std::size_t i = entryByName[name];
            Entry& e = entries[i];
            for (std::size_t k = 0; k < e.pieces.size(); ++k) {
                Placed& placed = e.pieces[k];
                const int w = placed.piece.width, h = placed.piece.height;
                const bool own =
                    static_cast<long>(w) * h > settings.ownPageArea || w > kMaxPage / 2 || h > kMaxPage / 2;
                if (!own) {
                    shared.push_back({i, k});
                    continue;
                }
                Page p{e.pieces.size() > 1 ? e.name + "-" + std::to_string(k) : e.name,
                       w + 2 * kPad,
                       h + 2 * kPad,
                       {{i, k}},
                       &group,
                       e.exact};
                placed.page = p.name;
                placed.x = kPad;
                placed.y = kPad;
                pages.push_back(std::move(p));
            }
        }
        // Variants go on full-colour pages of their own; the rest may become palette pages.
        for (bool exact : {false, true}) {
            std::vector<PieceRef> subset;
            for (const PieceRef& r : shared)
                if (entries[r.entry].exact == exact) subset.push_back(r);
            std::vector<atlas::PageSize> sizes;
            for (const PieceRef& r : subset) {
                const atlas::Piece& piece = entries[r.entry].pieces[r.piece].piece;
                sizes.push_back({piece.width + 2 * kPad, piece.height + 2 * kPad});
            }
            std::vector<atlas::PackedRect> packedRects;
            std::vector<atlas::PageSize> packed = atlas::PackPages(sizes, packedRects);
            const std::size_t first = pages.size();
            for (std::size_t k = 0; k < packed.size(); ++k)
                pages.push_back(Page{group.name + (exact ? "-exact-" : "-") + std::to_string(k),
                                     packed[k].width,
                                     packed[k].height,
                                     {},
                                     &group,
                                     exact});
            for (std::size_t k = 0; k < subset.size(); ++k) {
                Placed& placed = entries[subset[k].entry].pieces[subset[k].piece];
                if (packedRects[k].page < 0) {
                    std::cerr << "atlas_pack: cannot place " << entries[subset[k].entry].name << "\n";
                    return 1;
                }
                Page& page = pages[first + static_cast<std::size_t>(packedRects[k].page)];
                placed.page = page.name;
                placed.x = packedRects[k].x + kPad;
                placed.y = packedRects[k].y + kPad;
                page.pieces.push_back(subset[k]);
            }
        }
    }

    stbi_write_png_compression_level = 9;
    fs::create_directories(outDir);
    std::set<std::string> pageFiles;
    for (const auto& p : pages) pageFiles.insert(p.name + ".png");
    for (const auto& f : fs::directory_iterator(outDir))
        if (f.path().extension() == ".png" && !pageFiles.count(f.path().filename().string()))
            fs::remove(f.path());

    std::vector<int> written(pages.size(), 0);
    std::vector<std::thread> workers;
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < pages.size(); i += threads) {
                const Page& p = pages[i];
                std::vector<std::uint8_t> pixels(static_cast<std::size_t>(p.width) * p.height * 4, 0);
                for (const PieceRef& r : p.pieces) Blit(pixels, p.width, entries[r.entry].pieces[r.piece]);
                std::string path = (fs::path(outDir) / (p.name + ".png")).string();
                written[i] = stbi_write_png(path.c_str(), p.width, p.height, 4, pixels.data(), p.width * 4) &&
                             (p.exact || Quantise(pngquant, path));
            }
        });
    }
    for (auto& w : workers) w.join();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!written[i]) {
            std::cerr << "atlas_pack: cannot write page " << pages[i].name << "\n";
            ++failures;
        }
    }

    json index;
    index["version"] = 3;
    index["scenes"] = json::object();
    for (const atlas::SceneList& s : scenes.scenes) index["scenes"][s.name] = {{"keep", s.keep}};
    index["pages"] = json::array();
    for (const auto& p : pages)
        index["pages"].push_back({{"name", p.name},
                                  {"file", p.name + ".png"},
                                  {"width", p.width},
                                  {"height", p.height},
                                  {"scenes", p.group->scenes},
                                  {"onRequest", p.group->onRequest},
                                  {"keep", p.group->keep}});
    index["sprites"] = json::array();
    for (const auto& e : entries) {
        if (e.pieces.empty() || e.pieces.front().page.empty()) continue;
        // The first piece in the sprite's own fields, the others (tiles) as parts.
        auto pieceJson = [](const Placed& p) {
            return json{{"page", p.page},
                        {"x", p.x},
                        {"y", p.y},
                        {"w", p.piece.width},
                        {"h", p.piece.height},
                        {"at", {{"x", p.piece.x}, {"y", p.piece.y}}}};
        };
        json sprite = pieceJson(e.pieces.front());
        sprite["name"] = e.name;
        sprite["size"] = {{"w", e.width}, {"h", e.height}};
        sprite["pivot"] = {{"x", e.pivotX}, {"y", e.pivotY}};
        sprite["pixelsPerUnit"] = e.pixelsPerUnit;
        if (e.pieces.size() > 1) {
            sprite["parts"] = json::array();
            for (std::size_t k = 1; k < e.pieces.size(); ++k)
                sprite["parts"].push_back(pieceJson(e.pieces[k]));
        }
        index["sprites"].push_back(std::move(sprite));
    }
    index["unlisted"] = omitted;
    std::ofstream out(fs::path(outDir) / "index.json", std::ios::trunc);
    out << index.dump(1) << "\n";
    if (!out) {
        std::cerr << "atlas_pack: cannot write the index\n";
        return 1;
    }

    // What each scene holds in memory once decoded (RGBA), kept pages counted apart.
    long long keptBytes = 0;
    std::map<std::string, long long> sceneBytes;
    std::map<std::string, long long> askedBytes;  // the largest page a scene loads on request
    for (const auto& p : pages) {
        long long bytes = 4LL * p.width * p.height;
        if (p.group->keep)
            keptBytes += bytes;
        else if (p.group->scenes.empty() && p.group->onRequest.empty())
            continue;
        else
            for (const std::string& s : p.group->scenes) sceneBytes[s] += bytes;
        for (const std::string& s : p.group->onRequest) askedBytes[s] = std::max(askedBytes[s], bytes);
    }
    std::cout << "atlas_pack: " << index["sprites"].size() << " sprites on " << pages.size() << " pages, "
              << omitted.size() << " pictures that no scene lists on pages of their own\n";
    std::printf("atlas_pack: decoded, kept %.1f MiB", Mib(keptBytes));
    for (const auto& [scene, bytes] : sceneBytes) {
        std::printf(", %s %.1f", scene.c_str(), Mib(bytes));
        if (askedBytes.count(scene)) std::printf(" (+%.1f asked)", Mib(askedBytes[scene]));
    }
    std::printf(" MiB\n");
    return failures ? 1 : 0;
}
