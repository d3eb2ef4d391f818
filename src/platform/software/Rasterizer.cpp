#include "platform/software/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int SubpixelBits = 8;
constexpr int64_t SubpixelOne = 1 << SubpixelBits;
// Far enough off screen for any quad the program moves (a million pixels),
// small enough that edge products (below 2^60) stay inside 64 bits.
constexpr double GuardBand = 1 << 20;

struct FixedPoint {
    int64_t x, y;
};

bool Snap(const Vertex& v, FixedPoint* p)
{
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        return false;
    const double x = std::clamp(static_cast<double>(v.x), -GuardBand, GuardBand);
    const double y = std::clamp(static_cast<double>(v.y), -GuardBand, GuardBand);
    p->x = static_cast<int64_t>(std::floor(x * SubpixelOne + 0.5));
    p->y = static_cast<int64_t>(std::floor(y * SubpixelOne + 0.5));
    return true;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The edge from p to q: positive on the inside of a clockwise (front-facing)
// triangle. A centre exactly on the edge belongs to it only for top and left
// edges; the bias turns that into one ">= 0" test.
struct Edge {
    int64_t stepX, stepY, bias;
    int64_t At(int64_t px, int64_t py, const FixedPoint& p) const { return stepY * (py - p.y) + stepX * (px - p.x); }
};

Edge MakeEdge(const FixedPoint& p, const FixedPoint& q)
{
    const int64_t dx = q.x - p.x, dy = q.y - p.y;
    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    return Edge{-dy, dx, topLeft ? 0 : -1};
}

struct Channels {
    double a, r, g, b;
};

constexpr double ByteScale = 1.0 / 255.0;

Channels Unpack(uint32_t c)
{
    return {static_cast<double>(c >> 24), static_cast<double>((c >> 16) & 255), static_cast<double>((c >> 8) & 255),
            static_cast<double>(c & 255)};
}

uint32_t ToByte(double normalized)
{
    const double v = std::clamp(normalized, 0.0, 1.0);
    return static_cast<uint32_t>(v * 255.0 + 0.5);
}

// Where a bilinear sample between texel centres falls, with wrap
// addressing: the four texels and the weights' fractions in 1/256 steps.
struct TexelSpot {
    int x0, y0, x1, y1;
    uint32_t fx, fy;
};

TexelSpot Locate(const PixelBuffer& texture, double u, double v)
{
    if (!std::isfinite(u))
        u = 0;
    if (!std::isfinite(v))
        v = 0;
    u -= std::floor(u);
    v -= std::floor(v);
    // Rounded to the nearest 1/256 texel, so that a pixel centre meant to hit
    // a texel centre does so despite rounding in the interpolation.
    const int64_t sx = static_cast<int64_t>(std::floor((u * texture.width - 0.5) * SubpixelOne + 0.5));
    const int64_t sy = static_cast<int64_t>(std::floor((v * texture.height - 0.5) * SubpixelOne + 0.5));
    const int64_t ix = FloorDiv(sx, SubpixelOne), iy = FloorDiv(sy, SubpixelOne);
    TexelSpot spot;
    spot.fx = static_cast<uint32_t>(sx - ix * SubpixelOne);
    spot.fy = static_cast<uint32_t>(sy - iy * SubpixelOne);
    // u and v lie in [0, 1), so the left texel is at least -1 and the right
    // one at most the width: wrapping needs no division.
    spot.x0 = ix < 0 ? texture.width - 1 : static_cast<int>(ix);
    spot.y0 = iy < 0 ? texture.height - 1 : static_cast<int>(iy);
    spot.x1 = ix + 1 >= texture.width ? 0 : static_cast<int>(ix + 1);
    spot.y1 = iy + 1 >= texture.height ? 0 : static_cast<int>(iy + 1);
    return spot;
}

// The bilinear sample at a spot; the result is in 0..255 per channel.
Channels Sample(const PixelBuffer& texture, const TexelSpot& spot)
{
    const uint32_t fx = spot.fx, fy = spot.fy;
    const uint32_t t00 = texture.Row(spot.y0)[spot.x0], t10 = texture.Row(spot.y0)[spot.x1];
    const uint32_t t01 = texture.Row(spot.y1)[spot.x0], t11 = texture.Row(spot.y1)[spot.x1];
    const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    auto channel = [&](int shift) {
        const uint32_t sum = ((t00 >> shift) & 255) * w00 + ((t10 >> shift) & 255) * w10 +
                             ((t01 >> shift) & 255) * w01 + ((t11 >> shift) & 255) * w11;
        return static_cast<double>(sum) * (1.0 / 65536.0); // exact: a power of two
    };
    return {channel(24), channel(16), channel(8), channel(0)};
}

double Blend(double src, double srcAlpha, double dst, const RasterStates& states)
{
    if (!states.blendEnabled)
        return src;
    if (states.blendMode == BlendMode::ReverseSubtract)
        return dst - src * srcAlpha;
    return src * srcAlpha + dst * (1.0 - srcAlpha);
}

int64_t TwiceArea(const FixedPoint& a, const FixedPoint& b, const FixedPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

bool CoversTarget(const Vertex* vertices, uint32_t triangleCount, const PixelBuffer& target)
{
    if (triangleCount != 2)
        return false;
    FixedPoint p[6];
    for (int i = 0; i < 6; ++i)
        if (!Snap(vertices[i], &p[i]))
            return false;
    int64_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const FixedPoint& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Every centre strictly inside, so no edge rule decides at the border.
    if (minX >= 0 || minY >= 0 || maxX <= int64_t(target.width - 1) * SubpixelOne ||
        maxY <= int64_t(target.height - 1) * SubpixelOne)
        return false;
    // Each triangle: three corners of the rectangle, clockwise; the corner it
    // leaves out, as bit 1 for the right and bit 2 for the bottom.
    int missing[2];
    const int64_t half = (maxX - minX) * (maxY - minY);
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const FixedPoint& q = p[3 * t + k];
            if ((q.x != minX && q.x != maxX) || (q.y != minY && q.y != maxY))
                return false;
            seen |= 1 << ((q.x == maxX ? 1 : 0) | (q.y == maxY ? 2 : 0));
        }
        if (TwiceArea(p[3 * t], p[3 * t + 1], p[3 * t + 2]) != half || __builtin_popcount(unsigned(seen)) != 3)
            return false;
        missing[t] = __builtin_ctz(unsigned(~seen & 15));
    }
    // Opposite corners left out: the two halves share the diagonal.
    return (missing[0] ^ missing[1]) == 3;
}

void RasterizeTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const PixelBuffer* texture,
                       const RasterStates& states, PixelBuffer* target, bool opaqueTarget)
{
    RasterizeTriangleRows(a, b, c, texture, states, target, opaqueTarget, 0, target->height);
}

void RasterizeTriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, const PixelBuffer* texture,
                           const RasterStates& states, PixelBuffer* target, bool opaqueTarget, int firstRow, int endRow)
{
    FixedPoint p[3];
    if (!Snap(a, &p[0]) || !Snap(b, &p[1]) || !Snap(c, &p[2]))
        return;
    // Twice the signed area; positive means clockwise on a y-down screen.
    const int64_t area = TwiceArea(p[0], p[1], p[2]);
    if (area <= 0)
        return; // counter-clockwise (culled) or degenerate

    const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int64_t x0 = std::max<int64_t>(0, -FloorDiv(-minX, SubpixelOne));
    const int64_t x1 = std::min<int64_t>(target->width - 1, FloorDiv(maxX, SubpixelOne));
    const int64_t y0 = std::max<int64_t>(firstRow, -FloorDiv(-minY, SubpixelOne));
    const int64_t y1 = std::min<int64_t>(std::min(endRow, target->height) - 1, FloorDiv(maxY, SubpixelOne));
    if (x0 > x1 || y0 > y1)
        return;

    // Edge i lies opposite vertex i, so its value over the area is that
    // vertex's barycentric weight.
    const Edge edges[3] = {MakeEdge(p[1], p[2]), MakeEdge(p[2], p[0]), MakeEdge(p[0], p[1])};
    const FixedPoint* origins[3] = {&p[1], &p[2], &p[0]};
    const Vertex* v[3] = {&a, &b, &c};
    Channels diffuse[3];
    for (int i = 0; i < 3; ++i)
        diffuse[i] = Unpack(v[i]->diffuse);
    const double inverseArea = 1.0 / static_cast<double>(area);
    // A white, unblended textured triangle is a copy wherever a pixel centre
    // meets a texel centre: the diffuse weights sum to 1 within a few units
    // in the last place, far from the half a step the rounding to bytes would
    // need to move, so the general path gives the texel itself.
    const bool whiteCopy = texture && !states.blendEnabled && a.diffuse == 0xFFFFFFFFu && b.diffuse == 0xFFFFFFFFu &&
                           c.diffuse == 0xFFFFFFFFu;

    for (int64_t y = y0; y <= y1; ++y) {
        const int64_t py = y * SubpixelOne;
        int64_t e[3];
        // The pixels of this row inside all three edges, found exactly from
        // the edge values at the row's first pixel.
        int64_t first = x0, last = x1;
        for (int i = 0; i < 3; ++i) {
            e[i] = edges[i].At(x0 * SubpixelOne, py, *origins[i]);
            const int64_t value = e[i] + edges[i].bias, step = edges[i].stepX * SubpixelOne;
            if (step > 0)
                first = std::max(first, x0 + (value >= 0 ? 0 : -FloorDiv(value, step)));
            else if (step < 0)
                last = std::min(last, x0 + FloorDiv(value, -step));
            else if (value < 0)
                last = first - 1;
        }
        if (first > last)
            continue;
        for (int i = 0; i < 3; ++i)
            e[i] += edges[i].stepX * SubpixelOne * (first - x0);
        uint32_t* row = target->Row(static_cast<int>(y));
        for (int64_t x = first; x <= last; ++x) {
            const double w0 = static_cast<double>(e[0]) * inverseArea;
            const double w1 = static_cast<double>(e[1]) * inverseArea;
            const double w2 = static_cast<double>(e[2]) * inverseArea;
            auto mix = [&](double q0, double q1, double q2) { return w0 * q0 + w1 * q1 + w2 * q2; };
            const TexelSpot spot = texture ? Locate(*texture, mix(a.u, b.u, c.u), mix(a.v, b.v, c.v)) : TexelSpot();
            if (whiteCopy && spot.fx == 0 && spot.fy == 0) {
                const uint32_t texel = texture->Row(spot.y0)[spot.x0];
                row[x] = opaqueTarget ? texel | 0xFF000000u : texel;
                for (int i = 0; i < 3; ++i)
                    e[i] += edges[i].stepX * SubpixelOne;
                continue;
            }
            Channels src{mix(diffuse[0].a, diffuse[1].a, diffuse[2].a) * ByteScale,
                         mix(diffuse[0].r, diffuse[1].r, diffuse[2].r) * ByteScale,
                         mix(diffuse[0].g, diffuse[1].g, diffuse[2].g) * ByteScale,
                         mix(diffuse[0].b, diffuse[1].b, diffuse[2].b) * ByteScale};
            if (texture) {
                const Channels t = Sample(*texture, spot);
                src.a *= t.a * ByteScale;
                src.r *= t.r * ByteScale;
                src.g *= t.g * ByteScale;
                src.b *= t.b * ByteScale;
            }
            const Channels dst = Unpack(row[x]);
            const double sa = std::clamp(src.a, 0.0, 1.0);
            const uint32_t outA = opaqueTarget ? 255u : ToByte(Blend(src.a, sa, dst.a * ByteScale, states));
            row[x] = outA << 24 | ToByte(Blend(src.r, sa, dst.r * ByteScale, states)) << 16 |
                     ToByte(Blend(src.g, sa, dst.g * ByteScale, states)) << 8 |
                     ToByte(Blend(src.b, sa, dst.b * ByteScale, states));
            for (int i = 0; i < 3; ++i)
                e[i] += edges[i].stepX * SubpixelOne;
        }
    }
}

} // namespace platform
