#pragma once
// Whether another device's picture agrees with the software rasterizer's.
// Mesa rounds filtering, colour products and blending in 8 bits, and its
// compiled code differs with the processor it runs on, so a level or two a
// channel is rounding, and a few pixels may come out a little further. A
// shape off by a pixel, or a gradient or texture off by a fraction of one,
// puts many pixels further out than that.
#include "support/PixelDistance.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PictureAgreement {
    static constexpr int Rounding = 2; // levels a channel
    static constexpr int Worst = 4;    // levels a channel, any pixel

    int width = 0;
    int worst = 0;
    size_t worstAt = 0;
    uint32_t referenceAtWorst = 0, otherAtWorst = 0;
    int differing = 0;
    int overRounding = 0;
    int allowedOverRounding = 0; // one pixel in a hundred

    bool Holds() const { return worst <= Worst && overRounding <= allowedOverRounding; }

    std::string Describe() const
    {
        char text[200];
        std::snprintf(text, sizeof text,
                      "worst channel difference %d at %zu, %zu (reference %06X, other %06X); %d pixels differ, %d by "
                      "more than %d (at most %d may)",
                      worst, worstAt % static_cast<size_t>(width), worstAt / static_cast<size_t>(width),
                      referenceAtWorst, otherAtWorst, differing, overRounding, Rounding, allowedOverRounding);
        return text;
    }
};

// Compares the colour channels of two pictures of the same size, width pixels
// a row.
inline PictureAgreement ComparePictures(const std::vector<uint32_t>& reference, const std::vector<uint32_t>& other,
                                        int width)
{
    PictureAgreement result;
    result.width = width;
    result.allowedOverRounding = static_cast<int>(reference.size() / 100);
    for (size_t i = 0; i < reference.size() && i < other.size(); ++i) {
        const int d = ChannelDistance(reference[i] | 0xFF000000u, other[i] | 0xFF000000u);
        if (d > result.worst) {
            result.worst = d;
            result.worstAt = i;
            result.referenceAtWorst = reference[i] & 0xFFFFFFu;
            result.otherAtWorst = other[i] & 0xFFFFFFu;
        }
        result.differing += d != 0;
        result.overRounding += d > PictureAgreement::Rounding;
    }
    return result;
}
