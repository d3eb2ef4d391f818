/*
 * Builds a PNG in memory by appending to one vector: signature, header chunk, one compressed data
 * chunk, end chunk. OpenChunk reserves eight bytes and CloseChunk fills them in once the data
 * stands behind them, so chunks are closed in order and never nested. Rows are filtered one at a
 * time into a reused buffer and deflated straight into the vector.
 */
#include "platform/PngEncoder.h"

#include <zlib.h>

#include <cstring>

namespace platform {

namespace {

void PutBig32(std::vector<uint8_t>* out, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    out->insert(out->end(), bytes, bytes + 4);
}

// A chunk whose data already stands at out[start + 8...]: length, type and CRC around it.
void CloseChunk(std::vector<uint8_t>* out, size_t start, const char type[4])
{
    // Taken before the CRC is appended, which it must not count: the header chunk starts at 8 and
    // ends at 29, giving 13.
    const uint32_t length = uint32_t(out->size() - start - 8);
    uint8_t* head = out->data() + start;
    head[0] = uint8_t(length >> 24);
    head[1] = uint8_t(length >> 16);
    head[2] = uint8_t(length >> 8);
    head[3] = uint8_t(length);
    std::memcpy(head + 4, type, 4);
    // The CRC covers type and data but not the length field.
    const uLong crc = crc32(crc32(0, nullptr, 0), out->data() + start + 4, uInt(length + 4));
    PutBig32(out, uint32_t(crc));
}

size_t OpenChunk(std::vector<uint8_t>* out)
{
    const size_t start = out->size();
    out->resize(start + 8);
    return start;
}

// One scan line with the Sub filter: each byte less the same channel of the pixel before.
void FilterRow(const uint32_t* in, int width, uint8_t* row)
{
    row[0] = 1;
    uint8_t* out = row + 1;
    uint32_t before = 0;
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        // Differences wrap modulo 256: 0x10 after 0x20 stores 0xF0. The first pixel is stored
        // unchanged, since before starts at 0.
        out[3 * x] = uint8_t((p >> 16) - (before >> 16));
        out[3 * x + 1] = uint8_t((p >> 8) - (before >> 8));
        out[3 * x + 2] = uint8_t(p - before);
        before = p;
    }
}

} // namespace

bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png)
{
    if (width <= 0 || height <= 0)
        return false;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png->assign(signature, signature + 8);

    size_t chunk = OpenChunk(png);
    PutBig32(png, uint32_t(width));
    PutBig32(png, uint32_t(height));
    const uint8_t format[5] = {8, 2, 0, 0, 0}; // 8 bits, RGB, deflate, adaptive filters, no interlace
    png->insert(png->end(), format, format + 5);
    CloseChunk(png, chunk, "IHDR");

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const size_t rowBytes = size_t(width) * 3 + 1;
    std::vector<uint8_t> row(rowBytes);
    chunk = OpenChunk(png);
    size_t written = png->size();
    // Sized for the worst case before next_out is taken, because growing the vector later would
    // leave that pointer dangling.
    png->resize(written + deflateBound(&stream, uLong(rowBytes * size_t(height))));
    stream.next_out = png->data() + written;
    stream.avail_out = uInt(png->size() - written);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        FilterRow(pixels + size_t(y) * size_t(width), width, row.data());
        stream.next_in = row.data();
        stream.avail_in = uInt(rowBytes);
        // Each row must be consumed whole, as the next one overwrites the buffer.
        ok = deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) == (y + 1 == height ? Z_STREAM_END : Z_OK) &&
             stream.avail_in == 0;
    }
    written = size_t(stream.next_out - png->data());
    deflateEnd(&stream);
    if (!ok)
        return false;
    // Cuts the unused tail first, since CloseChunk derives the length from the vector's size.
    png->resize(written);
    CloseChunk(png, chunk, "IDAT");
    CloseChunk(png, OpenChunk(png), "IEND");
    return true;
}

} // namespace platform
