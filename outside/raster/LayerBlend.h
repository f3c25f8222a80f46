#pragma once
// BlendLayerLT: lays a 32-bit paint layer over a 32-bit picture in one of the retouch blend
// types. The amount of each pixel is the layer's alpha times the opacity, and the blend type
// says what the layer's colour does to the picture:
//   20 dodge: screen with the layer's colour, t = d + L - d x L / 255 (lightens, never darkens);
//   11 sun tan: the layer's colour over the midtones, t = d + (L - d) x m / 255 with
//      m = 255 - |2 Y - 255| (Y the pixel's luma), so highlights and deep shadows keep theirs;
//   5 colour correction: t = d + (L - d) x k / 255 with k = 255 for pixels darker than the
//      layer's colour and 128 for lighter ones, so dark areas move furthest;
//   0 normal: t = L.
// The result is Div255(d x (255 - amount) + t x amount). Each t lies between d and L for types
// 11 and 5, so they only ever move a pixel towards the layer's colour.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/BaseBitmap.h"

// Blends the layer onto the target's clip rectangle (the whole target when none is set): the
// target pixel (x, y) takes the layer pixel the transform maps it to, nearest pixel, skipped
// outside the layer. The target's alpha is kept. False, with nothing changed, for bitmaps other
// than 32 bits, a rotating or shearing transform or an unknown blend type. The trailing values
// (blend ranges and their options) are accepted for the callers' sake; only the plain blend is
// made.
BOOL BlendLayerLT(Kernel::CBaseBitmap* target, const Kernel::CBaseBitmap* layer, const O2DLtGeneral& transform,
                  int opacity, int blendType, int reserved = 0, const void* ranges = nullptr, bool rangesOn = false,
                  int channels = 7);

// One pixel's blend result t for the type (blue, green, red in d and layer), before the amount.
void LayerBlendTarget(int blendType, const BYTE* d, const BYTE* layer, int (&t)[3]);
