/*
 * Draws each frame's draw list with WebGL and brings the textures it needs to the GPU. Open has to
 * succeed first: it makes the context, program, buffers and the fixed GL state once. Draw then
 * runs Pump, clears the canvas, uploads vertices and indices, and issues the commands in list
 * order. The slots, indexed by texture id, remember which version the GPU holds; entries marked as
 * pictures are uploaded by Pump in slices under a byte budget, the others whole by Texture when
 * first drawn.
 */
#include "backends/web/webgl_presenter.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "backends/sdl/clip_bands.h"
#include "engine/core/log.h"

namespace webapp {
namespace {

// GLSL ES 1.00 runs on WebGL 1 and 2 alike.
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 viewport;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = uv;
  vColor = clamp(color, 0.0, 1.0);
  gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
})";

// The vertex color multiplies the texture, so a shape drawn with the white texture shows its plain
// color.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_FragColor = texture2D(picture, vUv) * vColor;
})";

unsigned Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    // The null length array tells GL that the source ends at its zero byte.
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        engine::Log::Error(std::string("WebGL shader: ") + log);
    }
    return s;
}

void SetTextureParameters() {
    // Pictures of any size: no mipmaps, clamped edges (WebGL 1 needs both for such sizes).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The GPU's copies of the pictures are gone and the store keeps none of the atlas pages: starting
// the page again brings them back (settings and session are saved as they change).
EM_BOOL OnContextLost(int, const void*, void*) {
    engine::Log::Error("the WebGL context was lost; the page starts again");
    // The timer lets this callback return before the page reloads.
    emscripten_run_script("setTimeout(function() { location.reload(); }, 100);");
    return EM_TRUE;
}

}  // namespace

WebGlPresenter::~WebGlPresenter() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebGlPresenter::Open() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // An opaque canvas keeps the page from showing through where blending writes a lower alpha.
    // Depth and stencil are not needed: the command order decides what is on top, and clipping
    // uses the scissor box.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 2;
    context_ = emscripten_webgl_create_context("#canvas", &attrs);
    version_ = 2;
    // A handle of 0 or below means failure, so WebGL 1 is tried with the same attributes.
    if (context_ <= 0) {
        attrs.majorVersion = 1;
        context_ = emscripten_webgl_create_context("#canvas", &attrs);
        version_ = 1;
    }
    if (context_ <= 0) {
        engine::Log::Error("this browser has no WebGL; nothing can be drawn");
        version_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    // The indices are 32 bits wide, which WebGL 2 can draw by itself but WebGL 1 only with this
    // extension.
    if (version_ == 1 && !emscripten_webgl_enable_extension(context_, "OES_element_index_uint"))
        engine::Log::Error("WebGL 1 without 32-bit indices: large scenes may draw wrongly");

    program_ = glCreateProgram();
    glAttachShader(program_, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Locations take effect at link time, so they are bound before it. The numbers 0, 1 and 2 must
    // match the attribute pointers set below.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "color");
    glLinkProgram(program_);
    glUseProgram(program_);
    viewportUniform_ = glGetUniformLocation(program_, "viewport");
    // Sets the sampler to unit 0, the one Draw activates. A uniform goes to the program in use, so
    // this has to follow glUseProgram.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(engine::DrawVertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer remembers the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
    // vertexBuffer_ must be bound by now. Draw refills that buffer and does not set the pointers
    // again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::DrawVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::DrawVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::DrawVertex, color)));

    // One white pixel stands for "no texture": multiplying by it leaves the vertex color as it is.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    SetTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colors blend by the source's alpha, but alpha itself is added in full. Half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA there too it would fall to 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    engine::Log::Info("renderer: WebGL " + std::to_string(version_));
    return true;
}

// Resets the whole slot along with the texture, so that no later upload goes on from an old row
// count.
void WebGlPresenter::Forget(Slot& slot) {
    if (slot.texture) glDeleteTextures(1, &slot.texture);
    slot = Slot{};
}

// Uploads pictures that are ready but not yet on the GPU, lowest id first, until this frame's
// budget is spent. One that does not fit goes on from rowsDone in the next frame.
void WebGlPresenter::Pump(engine::TextureStore& store) {
    store.TakeReleased(released_);
    // An id can be released without ever having had a slot, hence the bounds check.
    for (engine::TextureId id : released_)
        if (id < slots_.size()) Forget(slots_[id]);
    std::size_t spent = 0;
    for (engine::TextureId id = 1; id <= store.Count() && spent < kUploadBudgetBytes; ++id) {
        const engine::TextureStore::Entry* e = store.Get(id);
        if (!e->picture || !e->ready || e->uploadedVersion == e->version || e->image.Empty()) continue;
        if (id >= slots_.size()) slots_.resize(id + 1);
        Slot& slot = slots_[id];
        const engine::Image& image = e->image;
        if (slot.version != e->version) {  // a new picture, or new pixels: from its first row
            slot.version = e->version;
            slot.rowsDone = 0;
            slot.failed = false;
            if (!slot.texture) glGenTextures(1, &slot.texture);
            glBindTexture(GL_TEXTURE_2D, slot.texture);
            SetTextureParameters();
            // Null data only reserves the storage; the rows follow through glTexSubImage2D, over
            // several frames if need be.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        }
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        // A picture 2048 wide takes 8192 bytes a row, so 1000000 bytes left allow 122 rows. At
        // least one row always goes, or a row larger than the budget would never be uploaded; the
        // budget can be overrun by less than a row.
        int rows = static_cast<int>(std::max<std::size_t>(1, (kUploadBudgetBytes - spent) / rowBytes));
        rows = std::min(rows, image.height - slot.rowsDone);
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, slot.rowsDone, image.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.At(0, slot.rowsDone));
        slot.rowsDone += rows;
        spent += rowBytes * static_cast<std::size_t>(rows);
        // Only now do the versions match, which lets Texture hand the picture out. The pixels may
        // be gone after this call, so image must not be read past it.
        if (slot.rowsDone >= image.height) store.MarkUploaded(id, e->version);  // drops the store's copy
    }
}

// Returns the GL texture to draw with, or 0 when the command has to be skipped for now.
unsigned WebGlPresenter::Texture(engine::TextureStore& store, engine::TextureId id) {
    if (id == engine::kNoTexture) return white_;
    // Grown before the reference below is taken, because a resize can move the slots.
    if (id >= slots_.size()) slots_.resize(id + 1);
    Slot& slot = slots_[id];
    const engine::TextureStore::Entry* entry = store.Get(id);
    if (!entry) return 0;
    if (entry->picture)  // drawn once Pump has uploaded all of it (until then behind the cover)
        return entry->ready && entry->uploadedVersion == entry->version ? slot.texture : 0;
    if (slot.version < entry->version) {
        // Noted before the pixels are checked, so a bad picture is logged once per version and not
        // in every frame.
        slot.version = entry->version;
        const engine::Image& image = entry->image;
        // GL reads width * height * 4 bytes, 16384 for a 64x64 picture; a shorter buffer would be
        // read past its end.
        slot.failed =
            image.Empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4;
        if (slot.failed) {
            engine::Log::Error("cannot upload texture " + std::to_string(id) + " '" + entry->name +
                               "': the picture is empty");
        } else {
            if (!slot.texture) glGenTextures(1, &slot.texture);
            glBindTexture(GL_TEXTURE_2D, slot.texture);
            SetTextureParameters();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.pixels.data());
            store.MarkUploaded(id, entry->version);
        }
    }
    // A failed slot can still hold the texture of an earlier version, so the flag is checked
    // first.
    return slot.failed ? 0 : slot.texture;
}

void WebGlPresenter::Draw(const engine::DrawList& list, engine::TextureStore& store, int width, int height,
                          engine::Color background) {
    if (context_ <= 0) return;
    Pump(store);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so it must be off for the whole canvas to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list.commands.empty()) return;
    glUseProgram(program_);
    glUniform2f(viewportUniform_, static_cast<float>(width), static_cast<float>(height));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(engine::DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const engine::DrawCommand& c : list.commands) {
        // Leaves out ranges that run past the index list: first index 90 with 12 indices needs
        // 102, too many for a list of 96.
        if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
        unsigned texture = Texture(store, c.texture);
        if (!texture) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        DrawCommand(c, width, height);
    }
    glDisable(GL_SCISSOR_TEST);
}

void WebGlPresenter::DrawCommand(const engine::DrawCommand& c, int width, int height) {
    // With an index buffer bound, the last argument is a byte offset into it: first index 6
    // becomes 24.
    auto draw = [&] {
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    };
    // Scissor boxes count from the bottom-left; the clip rectangles from the top-left.
    auto scissor = [&](const sdlapp::PixelRect& r) { glScissor(r.x, height - r.y - r.h, r.w, r.h); };
    switch (c.clipMode) {
        case engine::ClipMode::None:
            glDisable(GL_SCISSOR_TEST);
            draw();
            break;
        case engine::ClipMode::Inside: {
            sdlapp::PixelRect in = sdlapp::ClipToPixels(c.clipRect, width, height);
            if (in.Empty()) break;
            glEnable(GL_SCISSOR_TEST);
            // On a canvas 600 high, a rectangle at y 50 with height 100 gets the scissor y 600 -
            // 50 - 100 = 450.
            scissor(in);
            draw();
            break;
        }
        case engine::ClipMode::Outside: {
            sdlapp::PixelRect bands[4];
            int n = sdlapp::OutsideBands(c.clipRect, width, height, bands);
            glEnable(GL_SCISSOR_TEST);
            // The same triangles are drawn once per band, at most four times. The bands must not
            // overlap, or translucent pixels would blend twice.
            for (int i = 0; i < n; ++i) {
                scissor(bands[i]);
                draw();
            }
            break;
        }
    }
}

}  // namespace webapp
