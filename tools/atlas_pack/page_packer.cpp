/*
 * Spreads rectangles over pages in rounds: each round picks the smallest page that holds
 * everything left, or else fills a full-size page and carries the leftovers into the next round.
 * TryPack makes one attempt with stb_rect_pack and leaves its positions in a buffer that PackPages
 * reuses and reads back after the last attempt. Rectangles are handled by index, so results land
 * in the caller's order whatever order the packer works in.
 */
#include "tools/atlas_pack/page_packer.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include <stb_rect_pack.h>

namespace atlas {
namespace {

constexpr int kStep = 64;  // candidate page sides are multiples of this

// Packs the rectangles `which` into a w x h page; true when all fit. Positions go to `rects`.
bool TryPack(const std::vector<PageSize>& sizes, const std::vector<std::size_t>& which, int w, int h,
             std::vector<stbrp_rect>& rects) {
    rects.assign(which.size(), stbrp_rect{});
    for (std::size_t k = 0; k < which.size(); ++k) {
        // The id is a position in `which`, not in `sizes`; PackPages maps it back through `rest`.
        rects[k].id = static_cast<int>(k);
        rects[k].w = sizes[which[k]].width;
        rects[k].h = sizes[which[k]].height;
    }
    // With at least one node per unit of width, stb_rect_pack neither runs out of nodes nor rounds
    // widths up to save them.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

std::vector<PageSize> PackPages(const std::vector<PageSize>& sizes, std::vector<PackedRect>& placed) {
    // Rectangles over kMaxPage on a side never enter `rest` and so keep page -1 from here.
    placed.assign(sizes.size(), PackedRect{});
    std::vector<PageSize> pages;
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width <= kMaxPage && sizes[i].height <= kMaxPage) rest.push_back(i);
    std::vector<stbrp_rect> rects;
    while (!rest.empty()) {
        // 64 bits, because 128 rectangles of 4096 x 4096 already add up to 2^31.
        std::int64_t area = 0;
        int widest = 0, tallest = 0;
        for (std::size_t i : rest) {
            area += static_cast<std::int64_t>(sizes[i].width) * sizes[i].height;
            widest = std::max(widest, sizes[i].width);
            tallest = std::max(tallest, sizes[i].height);
        }
        // The smallest page that takes everything left, trying candidates by area.
        struct Candidate {
            int w, h;
        };
        // For 100 x 30 and 50 x 50 the area is 5500, so 128 x 64 is the first candidate; neither
        // 150 across nor 80 down fits it, and 192 x 64 is taken. When the area exceeds a full
        // page, the list stays empty.
        std::vector<Candidate> candidates;
        for (int w = kStep; w <= kMaxPage; w += kStep)
            for (int h = kStep; h <= kMaxPage; h += kStep)
                if (w >= widest && h >= tallest && static_cast<std::int64_t>(w) * h >= area)
                    candidates.push_back({w, h});
        // Equal areas go to the squarer page first: 128 x 128 before 64 x 256.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            std::int64_t aa = static_cast<std::int64_t>(a.w) * a.h, ba = static_cast<std::int64_t>(b.w) * b.h;
            if (aa != ba) return aa < ba;
            return std::abs(a.w - a.h) < std::abs(b.w - b.h);
        });
        bool all = false;
        int tries = 0;
        for (const Candidate& c : candidates) {
            // Bounds the time spent on sets that pack badly; the full-size page below then takes
            // over.
            if (++tries > 400) break;
            if (TryPack(sizes, rest, c.w, c.h, rects)) {
                all = true;
                break;
            }
        }
        // Too much for one page (or no small page found): fill a whole page and go on.
        if (!all) TryPack(sizes, rest, kMaxPage, kMaxPage, rects);
        const int page = static_cast<int>(pages.size());
        PageSize extent;
        std::vector<std::size_t> left;
        for (const stbrp_rect& r : rects) {
            std::size_t i = rest[static_cast<std::size_t>(r.id)];
            if (!r.was_packed) {
                left.push_back(i);
                continue;
            }
            placed[i] = {page, r.x, r.y};
            extent.width = std::max(extent.width, r.x + r.w);
            extent.height = std::max(extent.height, r.y + r.h);
        }
        // Without this the loop would never end. It leaves before push_back, so no empty page is
        // added.
        if (left.size() == rest.size()) break;  // nothing fits any more (cannot happen for valid sizes)
        // The page shrinks from the candidate's size to what is used: 150 x 50 becomes 152 x 52.
        // As kMaxPage is a multiple of 4, rounding cannot exceed it.
        extent.width = (extent.width + 3) / 4 * 4;
        extent.height = (extent.height + 3) / 4 * 4;
        pages.push_back(extent);
        std::sort(left.begin(), left.end());
        rest.swap(left);
    }
    return pages;
}

}  // namespace atlas
