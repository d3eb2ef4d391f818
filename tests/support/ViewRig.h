#pragma once
#include "audio/AudioSystem.h"
#include "graphics/FrameContext.h"
#include "graphics/Graphics.h"
#include "support/RecordingDevice.h"

#include <cstdint>
#include <vector>

// One queued quad as the device received it: six vertices, the texture bound
// and the blend set-up of its draw call.
struct RecordedQuad {
    platform::Vertex v[6];
    platform::DeviceTexture* texture;
    platform::BlendMode blend;

    // The corners as the caller gave them (the batch moves them by -0.5).
    float Left() const { return v[0].x + 0.5f; }
    float Top() const { return v[0].y + 0.5f; }
    float Right() const { return v[2].x + 0.5f; }
    float Bottom() const { return v[2].y + 0.5f; }
    // p0..p3: top-left, top-right, bottom-right, bottom-left.
    const platform::Vertex& Corner(int i) const { return v[i == 3 ? 4 : i]; }
};

// The quads of a recording drawn with that texture, in order.
inline std::vector<RecordedQuad> WithTexture(const std::vector<RecordedQuad>& quads, platform::DeviceTexture* texture)
{
    std::vector<RecordedQuad> out;
    for (const RecordedQuad& q : quads) {
        if (q.texture == texture)
            out.push_back(q);
    }
    return out;
}

// Graphics and a silent analysis for drawing views into a recording device,
// on an 800 x 500 screen unless told otherwise, and the frame that hands them
// to the views. The view textures exist with the program's sizes.
class ViewRig {
public:
    explicit ViewRig(int width = 800, int height = 500)
    {
        frame.graphics = &graphics;
        frame.audio = &audio;
        frame.clock = 10000;
        frame.frameScale = 1;
        AttachRecordingDevice(&graphics, &log, width, height);
        Texture* textures[] = {&graphics.barForegroundTexture,  &graphics.barBackgroundTexture,
                               &graphics.lazyForegroundTexture, &graphics.lazyBackgroundTexture,
                               &graphics.dialGlowTexture,       &graphics.dialTexture,
                               &graphics.beatGlowTexture,       &graphics.beatTexture};
        const int sizes[][2] = {{64, 32}, {64, 32}, {64, 32}, {64, 32}, {32, 128}, {32, 128}, {32, 64}, {32, 64}};
        for (int i = 0; i < 8; ++i)
            textures[i]->Create(graphics.device, uint32_t(sizes[i][0]), uint32_t(sizes[i][1]), 1, 0, 1, 0);
        graphics.texturesLoaded = true;
        log.Forget();
    }
    ~ViewRig()
    {
        graphics.Shutdown(); // releases the textures while the device still exists
    }
    ViewRig(const ViewRig&) = delete;
    ViewRig& operator=(const ViewRig&) = delete;

    // Runs the drawing inside one batch and returns every quad that reached
    // the device, in order.
    template <class F> std::vector<RecordedQuad> Record(F&& draw)
    {
        log.Forget();
        graphics.BeginBatch();
        draw();
        graphics.EndBatch();
        std::vector<RecordedQuad> quads;
        for (const RecordedDraw& d : log.draws) {
            for (size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
                RecordedQuad q;
                for (int k = 0; k < 6; ++k)
                    q.v[k] = d.vertices[i + size_t(k)];
                q.texture = d.texture;
                q.blend = d.blendMode;
                quads.push_back(q);
            }
        }
        return quads;
    }
    static platform::DeviceTexture* DeviceOf(const Texture& texture) { return texture.texture; }

    DeviceLog log;
    Graphics graphics;
    AudioSystem audio;
    FrameContext frame;
};
