#pragma once
// Whether another device's picture of the feature scene agrees with the
// software rasterizer's. Mesa rounds filtering, colour products and blending
// in 8 bits, and its compiled code differs with the processor it runs on, so
// a level or two a channel is rounding, and a few pixels may come out a
// little further. A shape off by a pixel, or a gradient or texture off by a
// fraction of one, puts many pixels further out than that.
#include "support/PixelDistance.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace scenes {

struct SceneAgreement {
    static constexpr int Rounding = 2; // levels a channel
    static constexpr int Worst = 4;    // levels a channel, any pixel

    int width = 0;
    int worst = 0;
    size_t worstAt = 0;
    uint32_t softwareAtWorst = 0, otherAtWorst = 0;
    int differing = 0;
    int overRounding = 0;
    int allowedOverRounding = 0; // one pixel in a hundred

    bool Holds() const { return worst <= Worst && overRounding <= allowedOverRounding; }

    std::string Describe() const
    {
        char text[200];
        std::snprintf(text, sizeof text,
                      "worst channel difference %d at %zu, %zu (software %06X, other %06X); %d pixels differ, %d by "
                      "more than %d (at most %d may)",
                      worst, worstAt % static_cast<size_t>(width), worstAt / static_cast<size_t>(width),
                      softwareAtWorst, otherAtWorst, differing, overRounding, Rounding, allowedOverRounding);
        return text;
    }
};

// Compares the colour channels; both pictures are width pixels a row and of
// the same size.
inline SceneAgreement CompareScenes(const std::vector<uint32_t>& software, const std::vector<uint32_t>& other,
                                    int width)
{
    SceneAgreement result;
    result.width = width;
    result.allowedOverRounding = static_cast<int>(software.size() / 100);
    for (size_t i = 0; i < software.size() && i < other.size(); ++i) {
        const int d = ChannelDistance(software[i] | 0xFF000000u, other[i] | 0xFF000000u);
        if (d > result.worst) {
            result.worst = d;
            result.worstAt = i;
            result.softwareAtWorst = software[i] & 0xFFFFFFu;
            result.otherAtWorst = other[i] & 0xFFFFFFu;
        }
        result.differing += d != 0;
        result.overRounding += d > SceneAgreement::Rounding;
    }
    return result;
}

} // namespace scenes
