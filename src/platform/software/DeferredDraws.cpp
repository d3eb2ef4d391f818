#include "platform/software/DeferredDraws.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Rows from a row before the highest corner to one after the lowest; none
// for a corner that is not a number, which the rasterizer skips as well.
void RowsOf(const Vertex* v, int* first, int* last)
{
    const float top = std::min({v[0].y, v[1].y, v[2].y}), bottom = std::max({v[0].y, v[1].y, v[2].y});
    if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(v[0].x + v[1].x + v[2].x)) {
        *first = 1;
        *last = 0;
        return;
    }
    constexpr float Limit = 1 << 30;
    *first = int(std::floor(std::clamp(top, -Limit, Limit))) - 1;
    *last = int(std::ceil(std::clamp(bottom, -Limit, Limit))) + 1;
}

bool Contains(const std::vector<const PixelBuffer*>& list, const PixelBuffer* p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

} // namespace

void DeferredDraws::Add(const Command& command)
{
    // A copy reads only its own rows of a surface of the same size, which the
    // same band has drawn before it: no need to wait for the other bands.
    const bool readsWritten = command.texture && command.kind != Command::CopyKind &&
                              Contains(written, command.texture);
    const bool writesSampled = Contains(sampled, command.target);
    if (readsWritten || writesSampled) {
        segmentEnds.push_back(commands.size());
        written.clear();
        sampled.clear();
    }
    if (!Contains(written, command.target))
        written.push_back(command.target);
    if (command.texture && !Contains(sampled, command.texture))
        sampled.push_back(command.texture);
    commands.push_back(command);
}

void DeferredDraws::Fill(PixelBuffer* target, uint32_t color)
{
    Add(Command{target, nullptr, RasterStates(), color, 0, 0, false, Command::FillKind});
}

void DeferredDraws::Copy(const PixelBuffer* source, PixelBuffer* target, bool opaqueTarget)
{
    Add(Command{target, source, RasterStates(), 0, 0, 0, opaqueTarget, Command::CopyKind});
}

void DeferredDraws::Draw(const Vertex* source, uint32_t triangleCount, const PixelBuffer* texture,
                         const RasterStates& states, PixelBuffer* target, bool opaqueTarget)
{
    // An opaque draw over the whole target makes what the open segment drew
    // there before invisible, unless something in the segment read it (then
    // this draw starts a new segment anyway).
    if (!states.blendEnabled && !Contains(sampled, target) && CoversTarget(source, triangleCount, *target)) {
        const size_t open = segmentEnds.empty() ? 0 : segmentEnds.back();
        commands.erase(std::remove_if(commands.begin() + std::ptrdiff_t(open), commands.end(),
                                      [target](const Command& c) { return c.target == target; }),
                       commands.end());
    }
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), source, source + size_t(triangleCount) * 3);
    for (uint32_t t = 0; t < triangleCount; ++t) {
        int top, bottom;
        RowsOf(source + 3 * t, &top, &bottom);
        triangleRows.push_back(top);
        triangleRows.push_back(bottom);
    }
    Add(Command{target, texture, states, 0, first, triangleCount, opaqueTarget, Command::DrawKind});
}

void DeferredDraws::RunBand(void* context, int band)
{
    DeferredDraws* self = static_cast<DeferredDraws*>(context);
    const int bands = self->bands;
    for (size_t i = self->segmentBegin; i < self->segmentEnd; ++i) {
        const Command& c = self->commands[i];
        const int first = int(int64_t(c.target->height) * band / bands);
        const int end = int(int64_t(c.target->height) * (band + 1) / bands);
        if (c.kind == Command::FillKind) {
            std::fill(c.target->Row(0) + size_t(first) * size_t(c.target->width),
                      c.target->Row(0) + size_t(end) * size_t(c.target->width), c.color);
        } else if (c.kind == Command::CopyKind) {
            CopyRows(*c.texture, c.target, c.opaqueTarget, first, end);
        } else if (c.kind == Command::DrawKind) {
            const Vertex* v = self->vertices.data() + c.firstVertex;
            const int* rows = self->triangleRows.data() + c.firstVertex / 3 * 2;
            for (uint32_t t = 0; t < c.triangleCount; ++t, v += 3, rows += 2)
                if (rows[0] < end && rows[1] >= first)
                    RasterizeTriangleRows(v[0], v[1], v[2], c.texture, c.states, c.target, c.opaqueTarget, first, end);
        } else {
            const uint8_t* ramp = self->presentRamp;
            if (!ramp) {
                CopyRows(*c.texture, c.target, true, first, end);
                continue;
            }
            for (int y = first; y < end; ++y) {
                const uint32_t* in = c.texture->Row(y);
                uint32_t* out = c.target->Row(y);
                for (int x = 0; x < c.target->width; ++x) {
                    const uint32_t p = in[x];
                    out[x] = 0xFF000000u | uint32_t(ramp[(p >> 16) & 255]) << 16 | uint32_t(ramp[(p >> 8) & 255]) << 8 |
                             ramp[p & 255];
                }
            }
        }
    }
}

void DeferredDraws::Flush()
{
    segmentEnds.push_back(commands.size());
    segmentBegin = 0;
    for (size_t end : segmentEnds) {
        segmentEnd = end;
        if (segmentEnd > segmentBegin)
            runner.Run(bands, RunBand, this);
        segmentBegin = end;
    }
    commands.clear();
    segmentEnds.clear();
    written.clear();
    sampled.clear();
    vertices.clear();
    triangleRows.clear();
}

void DeferredDraws::FlushAndPresent(const PixelBuffer& source, const uint8_t ramp[256], PixelBuffer* destination)
{
    presentRamp = ramp;
    // Row y of the result reads only row y of the source, which the same band wrote.
    commands.push_back(Command{destination, nullptr, RasterStates(), 0, 0, 0, true, Command::PresentKind});
    commands.back().texture = &source;
    Flush();
}

} // namespace platform
