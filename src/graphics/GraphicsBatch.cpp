// The one vertex batch every quad goes through.
#include "graphics/Graphics.h"

#include <cmath>

static const uint32_t vertexBufferBytes = 1048576;
// Quads take six vertices each, so a full batch really holds 5461 quads, or 32766 vertices.
static const uint32_t maxBatchVertices = 32767;

// Low eight bits of component x 255, truncated toward zero. Values too large
// for an integer (never in range anyway) give 0 instead of undefined results.
static uint32_t ColorByte(float component)
{
    float scaled = component * 255.0f;
    // Written as a negated range test so that NaN, which fails both comparisons, also returns 0.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    // Goes through a signed integer because converting a negative float straight to unsigned is
    // undefined. The mask wraps instead of clamping: 0.5 gives 127, but 1.5 gives 382 and so 126.
    // Callers keep components within 0 to 1.
    return uint32_t(int32_t(scaled)) & 0xFFu;
}

uint32_t Graphics::ColorToD3D(const Color& color)
{
    // Alpha ends up in the top byte, then red, green and blue: opaque red is 0xFFFF0000.
    return ColorByte(color.alpha) << 24 | ColorByte(color.red) << 16 | ColorByte(color.green) << 8 |
           ColorByte(color.blue);
}

bool Graphics::CreateBatchResources()
{
    if (!device || !device->CreateVertexBuffer(vertexBufferBytes))
        return false;
    if (!lineTexture.Create(device, 8, 8, 1, 1, 1, 0))
        return false;
    platform::LockedRect locked;
    if (!device->LockTexture(lineTexture.texture, &locked))
        return false;
    const float pi = 3.14159265358979323846f;
    for (int row = 0; row < 8; ++row) {
        float c = std::cos(float(row) * 0.125f * pi);
        // The eighth power makes a soft-edged stripe across the rows: alpha is 0 in row 0, 119 in
        // row 1, 239 in row 2 and 255 in row 4, then falls again to 119 in row 7.
        float c8 = c * c * c * c * c * c * c * c;
        uint8_t alpha = uint8_t(int((1.0f - c8) * 255.0f));
        // Rows are found through the pitch, since a locked texture's rows may be further apart
        // than 8 texels of 4 bytes.
        uint8_t* texel = locked.bits + row * locked.pitch;
        for (int column = 0; column < 8; ++column, texel += 4) {
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = alpha;
        }
    }
    device->UnlockTexture(lineTexture.texture);
    batchReady = true;
    return true;
}

bool Graphics::BeginBatch()
{
    device->SetBatchStates();
    // The buffer stays locked between draws; the quad functions write straight into it until a
    // flush.
    batchVertices = device->LockVertexBuffer();
    if (!batchVertices)
        return false;
    batchVertexCount = 0;
    batchTexture = nullptr;
    return true;
}

bool Graphics::FlushBatch()
{
    // Nothing is queued, so the lock is left as it is. This returns true even when batchVertices
    // is null, which is why MakeRoom checks the pointer itself.
    if (batchVertexCount == 0)
        return true;
    // The buffer must be unlocked before drawing from it. Queued quads are drawn with the device
    // states in force now, not those set when they were added, so callers flush around a change of
    // blending or render target.
    device->UnlockVertexBuffer();
    batchVertices = nullptr;
    device->SetTexture(batchTexture);
    device->DrawTriangleList(0, batchVertexCount / 3);
    batchVertexCount = 0;
    batchTexture = nullptr;
    batchVertices = device->LockVertexBuffer();
    return batchVertices != nullptr;
}

void Graphics::EndBatch()
{
    FlushBatch();
    // FlushBatch locks the buffer again after drawing, so that last lock is undone here; the
    // pointer is null if locking failed.
    if (batchVertices)
        device->UnlockVertexBuffer();
    batchVertices = nullptr;
}

static void SetVertex(platform::Vertex* v, float x, float y, const Color& color, float u, float tv)
{
    v->x = x;
    v->y = y;
    // With rhw 1 the vertex counts as already transformed, so x and y are plain pixel positions.
    v->z = 0.5f;
    v->rhw = 1.0f;
    v->diffuse = Graphics::ColorToD3D(color);
    v->u = u;
    v->v = tv;
}

// Positions are already final; fills the six vertices of two triangles.
static void WriteQuad(platform::Vertex* v, const PointF* p, const PointF& uvMin, const PointF& uvMax, const Color& c0,
                      const Color& c1, const Color& c2, const Color& c3)
{
    // Corners run around the quad from the one at uvMin; both triangles share the edge between
    // p[0] and p[2].
    SetVertex(v + 0, p[0].x, p[0].y, c0, uvMin.x, uvMin.y);
    SetVertex(v + 1, p[1].x, p[1].y, c1, uvMax.x, uvMin.y);
    SetVertex(v + 2, p[2].x, p[2].y, c2, uvMax.x, uvMax.y);
    SetVertex(v + 3, p[2].x, p[2].y, c2, uvMax.x, uvMax.y);
    SetVertex(v + 4, p[3].x, p[3].y, c3, uvMin.x, uvMax.y);
    SetVertex(v + 5, p[0].x, p[0].y, c0, uvMin.x, uvMin.y);
}

// Flushes when the quad does not fit or needs another texture. After a failed
// lock there is no buffer to write into, and the quad is dropped.
static bool MakeRoom(Graphics* g, platform::DeviceTexture* texture)
{
    // The texture matters only once something is queued, because an empty batch takes on the
    // texture of its first quad.
    if (g->batchVertexCount + 6 > maxBatchVertices || (g->batchVertexCount > 0 && texture != g->batchTexture)) {
        if (!g->FlushBatch())
            return false;
    }
    return g->batchVertices != nullptr;
}

bool Graphics::DrawQuad(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& uvMin,
                        const PointF& uvMax, const Color& c0, const Color& c1, const Color& c2, const Color& c3,
                        platform::DeviceTexture* texture)
{
    if (!MakeRoom(this, texture))
        return false;
    // Pixel centres meet texel centres.
    const PointF p[4] = {PointF(p0.x - 0.5f, p0.y - 0.5f), PointF(p1.x - 0.5f, p1.y - 0.5f),
                         PointF(p2.x - 0.5f, p2.y - 0.5f), PointF(p3.x - 0.5f, p3.y - 0.5f)};
    WriteQuad(batchVertices + batchVertexCount, p, uvMin, uvMax, c0, c1, c2, c3);
    batchVertexCount += 6;
    // Set after MakeRoom, whose flush clears it.
    batchTexture = texture;
    return true;
}

bool Graphics::DrawRotatedQuad(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3,
                               const PointF& uvMin, const PointF& uvMax, const Color& c0, const Color& c1,
                               const Color& c2, const Color& c3, const PointF& centre, float angle,
                               platform::DeviceTexture* texture)
{
    if (!MakeRoom(this, texture))
        return false;
    const float c = std::cos(angle), s = std::sin(angle);
    const PointF* corners[4] = {&p0, &p1, &p2, &p3};
    PointF p[4];
    for (int i = 0; i < 4; ++i) {
        float dx = corners[i]->x - centre.x - 0.5f;
        float dy = corners[i]->y - centre.y - 0.5f;
        // Turns the corner about centre by an angle in radians. As y grows downward, a positive
        // angle turns clockwise: at a quarter turn, an offset to the right becomes one downward.
        p[i] = PointF(centre.x + dx * c - dy * s - 0.5f, centre.y + dx * s + dy * c - 0.5f);
    }
    WriteQuad(batchVertices + batchVertexCount, p, uvMin, uvMax, c0, c1, c2, c3);
    batchVertexCount += 6;
    batchTexture = texture;
    return true;
}
