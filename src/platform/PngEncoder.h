#pragma once
#include <cstdint>
#include <vector>

// Opaque pictures as PNG files, the same bytes for the same pixels on every
// platform: the offline renderer's frames and the tests' pictures.
namespace platform {

// width x height A8R8G8B8 words, top row first, into png as an 8-bit RGB file
// (alpha left out). Sub filter and the fastest compression: the frames are
// many and large, and these pictures have long runs the filter turns to zeros.
// False only when the compressor fails.
bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png);

} // namespace platform
