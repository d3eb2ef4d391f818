#pragma once
#include "platform/RenderDevice.h"
#include "platform/software/PixelBuffer.h"

namespace platform {

struct RasterStates {
    bool blendEnabled = false;
    BlendMode blendMode = BlendMode::Alpha;
};

// Draws one pre-transformed triangle the way Direct3D 9 does: pixel centres
// at integer coordinates, positions snapped to 1/256 pixel, the top-left fill
// rule, counter-clockwise triangles culled, bilinear filtering with wrap
// addressing (texture null reads as opaque white), texture times diffuse, then
// the blend. opaqueTarget keeps the target's alpha at 255 (an X8R8G8B8 back
// buffer). Vertices are screen-space with rhw 1, so attributes are affine.
void RasterizeTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const PixelBuffer* texture,
                       const RasterStates& states, PixelBuffer* target, bool opaqueTarget);
// The same for the target's rows firstRow..endRow-1 only; every pixel comes
// out as in the whole triangle, so bands of rows can be drawn apart.
void RasterizeTriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, const PixelBuffer* texture,
                           const RasterStates& states, PixelBuffer* target, bool opaqueTarget, int firstRow,
                           int endRow);

// True when the triangles are exactly two that together form a rectangle
// holding every pixel centre of the target, neither of them culled: such a
// draw without blending leaves nothing of what was there before.
bool CoversTarget(const Vertex* vertices, uint32_t triangleCount, const PixelBuffer& target);

} // namespace platform
