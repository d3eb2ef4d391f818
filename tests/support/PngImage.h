#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An 8-bit RGBA picture for the golden-frame tests, read from PNG files and
// written, opaque, by the program's encoder.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom, 4 bytes a pixel

    bool Read(const std::string& path);
    bool Write(const std::string& path) const;
};
