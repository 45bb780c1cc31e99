#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/texture_store.h"

namespace engine {

// Draws a DrawList into an RGBA8 picture on the CPU, for screenshots and golden pictures.
//
// The target keeps its size (it must already be sized; an empty target draws nothing) and is first
// filled with `clear`. Commands are drawn in order, later ones over earlier ones.
//
// - A pixel is covered when its centre (x + 0.5, y + 0.5) lies inside the triangle; centres exactly
//   on an edge belong to top and left edges only, so triangles sharing an edge neither overlap nor
//   leave a crack. Either winding is drawn.
// - Texels are sampled bilinearly with clamp-to-edge, filtered with premultiplied alpha so that
//   transparent texels do not darken the edges of a picture. Texture id 0, or an id the store does
//   not know, draws the vertex colour alone.
// - The texel is multiplied by the vertex colour, clamped to 0..1 and interpolated across the
//   triangle, then blended "over" the target with straight alpha (the target's alpha is kept
//   correct too, so a transparent clear colour gives a picture with an alpha channel).
// - ClipMode::Inside draws only pixels whose centre is inside the command's clip rectangle
//   (left/top edges inclusive, right/bottom exclusive); ClipMode::Outside only the others.
//
// Triangles with an index outside the vertex list are skipped. No heap memory is used while drawing.
void RenderSoftware(const DrawList& list, const TextureStore& textures, Image& target, Color clear);

// Fills the picture with one colour (clamped to 0..1).
void ClearImage(Image& target, Color clear);

}  // namespace engine
