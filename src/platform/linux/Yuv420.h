#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// 4:2:0 in the BT.601 studio range the video encoders expect, each chroma
// sample the mean of a 2 x 2 block (the last row or column repeated when the
// size is odd). Done here, on the writer thread, ffmpeg's one input thread
// need not convert, and a third of the bytes cross the pipe.
void ToYuv420(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* yuv);

} // namespace platform
