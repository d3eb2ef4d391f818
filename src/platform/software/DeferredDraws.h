#pragma once
#include "platform/ParallelRunner.h"
#include "platform/software/PixelBuffer.h"
#include "platform/software/Rasterizer.h"

#include <vector>

namespace platform {

// Fills and triangles kept until their pixels are needed, then drawn in bands
// of rows on several threads. Each pixel goes through the same operations in
// the same order as when drawn at once, so the bytes are the same; a draw that
// samples a surface written before it (or writes one sampled before it) waits
// until every band has finished the earlier work.
class DeferredDraws {
public:
    // More bands than threads, taken as each thread comes free, so that one
    // thread the system holds back does not hold up the whole frame.
    explicit DeferredDraws(ParallelRunner& runner) : runner(runner), bands(runner.Threads() * 4) {}

    void Fill(PixelBuffer* target, uint32_t color);
    // Row by row from a surface of the same size.
    void Copy(const PixelBuffer* source, PixelBuffer* target, bool opaqueTarget);
    void Draw(const Vertex* vertices, uint32_t triangleCount, const PixelBuffer* texture, const RasterStates& states,
              PixelBuffer* target, bool opaqueTarget);
    // Draws everything kept.
    void Flush();
    // Draws everything kept, then maps each pixel of source through ramp into
    // destination (same size), as opaque; a null ramp copies.
    void FlushAndPresent(const PixelBuffer& source, const uint8_t ramp[256], PixelBuffer* destination);

private:
    struct Command {
        PixelBuffer* target;
        const PixelBuffer* texture; // read by the command: sampled, copied or presented
        RasterStates states;
        uint32_t color;
        size_t firstVertex;
        uint32_t triangleCount;
        bool opaqueTarget;
        enum Kind { FillKind, DrawKind, CopyKind, PresentKind } kind;
    };

    void Add(const Command& command);
    static void RunBand(void* self, int band);

    ParallelRunner& runner;
    int bands;
    std::vector<Command> commands;
    std::vector<size_t> segmentEnds;                  // a barrier after each
    std::vector<const PixelBuffer*> written, sampled; // in the open segment
    std::vector<Vertex> vertices;
    // Per kept triangle, rows it may touch (first, last), a little wide, so a
    // band passes over the triangles of other bands without setting them up.
    std::vector<int> triangleRows;
    const uint8_t* presentRamp = nullptr;
    size_t segmentBegin = 0, segmentEnd = 0;
};

} // namespace platform
