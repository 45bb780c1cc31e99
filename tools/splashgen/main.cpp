// splashgen: renders the Playmap splash clip and writes it as an animated WebP.
//
//   splashgen --out FILE [--font FILE] [--width 1280] [--height 720] [--fps 30] [--seconds 3]
//             [--quality 75] [--keyframes 1] [--preview DIR]
//
// --keyframes 1 makes every frame a whole picture, so the game can decode each frame on its own at
// the size it is shown. --preview also writes a PNG every half second of the clip.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.h"
#include "engine/render/software_renderer.h"
#include "tools/splashgen/splash_scene.h"
#include "tools/splashgen/webp_anim_writer.h"

namespace {

// Values used when an option is not given. An empty `preview` means no PNGs are written, while
// `out` has to be filled in before Parse succeeds.
struct Arguments {
    std::string out;
    std::string font = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    std::string preview;
    int width = 1280;
    int height = 720;
    int fps = 30;
    double seconds = 3.0;
    float quality = 75.0f;
    bool keyframes = false;
};

// Reads the arguments as name and value pairs, so a name without a value or an unknown name fails.
// When an option is repeated the last value wins.
bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (key == "--out")
            a.out = value;
        else if (key == "--font")
            a.font = value;
        else if (key == "--preview")
            a.preview = value;
        else if (key == "--width")
            a.width = std::atoi(value.c_str());
        else if (key == "--height")
            a.height = std::atoi(value.c_str());
        else if (key == "--fps")
            a.fps = std::atoi(value.c_str());
        else if (key == "--seconds")
            a.seconds = std::atof(value.c_str());
        else if (key == "--keyframes")
            a.keyframes = value != "0";
        else if (key == "--quality")
            a.quality = static_cast<float>(std::atof(value.c_str()));
        else
            return false;
    }
    // Text that is not a number becomes 0 in atoi and atof, so for the sizes, the rate and the
    // length it is caught here.
    return !a.out.empty() && a.width > 0 && a.height > 0 && a.fps > 0 && a.seconds > 0;
}

// Returns the exit status, which lets main report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "splashgen: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Loads the scene and starts the writer before the loop, then builds, draws and encodes one frame
// at a time into the same list and image. The output file is written by Finish at the end, so a
// failure during the loop leaves before that step.
int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args))
        return Fail(
            "usage: splashgen --out FILE [--font FILE] [--width W] [--height H] [--fps N] [--seconds S] "
            "[--quality Q] [--preview DIR]");
    auto started = std::chrono::steady_clock::now();

    splashgen::SplashScene scene;
    std::string error;
    if (!scene.Load(args.font, args.width, args.height, &error)) return Fail(error);

    splashgen::WebpAnimWriter writer;
    splashgen::WebpAnimWriter::Options options;
    options.quality = args.quality;
    options.keyframes = args.keyframes;
    if (!writer.Begin(args.width, args.height, options, &error)) return Fail(error);
    if (!args.preview.empty()) std::filesystem::create_directories(args.preview);

    // 3 seconds at 30 fps make 90 frames, numbered 0 to 89; the last one starts at about 2.967 s.
    const int frames = static_cast<int>(std::lround(args.seconds * args.fps));
    // Half a second in frames: 15 at 30 fps. At 1 fps the division gives 0, and the lower limit of
    // 1 keeps the modulo below from dividing by zero.
    const int previewEvery = std::max(1, args.fps / 2);
    engine::DrawList list;
    engine::Image frame;
    frame.Resize(args.width, args.height);
    double drawSeconds = 0;
    for (int k = 0; k < frames; ++k) {
        // Time is worked out from the frame number instead of being summed, so rounding errors do
        // not build up.
        double t = static_cast<double>(k) / args.fps;
        auto drawStart = std::chrono::steady_clock::now();
        // Build only adds to the list, so without this the previous frame's shapes would be drawn
        // again.
        list.Clear();
        scene.Build(t, list);
        engine::RenderSoftware(list, scene.Textures(), frame, scene.Background());
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
        // Rounded from the exact time, so the steps average out: at 30 fps the frames start at 0,
        // 33, 67 and 100 ms.
        int timestamp = static_cast<int>(std::lround(t * 1000.0));
        if (!writer.Add(frame, timestamp, &error)) return Fail(error);
        // The closing frame is saved even off the half-second grid: with 90 frames that means 0,
        // 15, up to 75, and then 89.
        if (!args.preview.empty() && (k % previewEvery == 0 || k == frames - 1)) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%03d.png", k);
            engine::SavePng(args.preview + name, frame);
        }
    }
    // The end time gives the last frame its duration: from 2967 to 3000 ms in the default clip.
    if (!writer.Finish(static_cast<int>(std::lround(args.seconds * 1000.0)), args.out, &error))
        return Fail(error);

    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("splashgen: %s, %dx%d, %d frames at %d fps, %.1f KiB, %.1f s (drawing %.1f s)\n",
                args.out.c_str(), args.width, args.height, frames, args.fps,
                std::filesystem::file_size(args.out) / 1024.0, elapsed, drawSeconds);
    return 0;
}
