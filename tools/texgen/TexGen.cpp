// Draws the program's nine alpha-mask textures and its window icon.
//   texgen OUTPUT_FOLDER    writes textures/*.tga, korvanta.ico and the
//                           desktop icons icons/korvanta-48.png, -256.png there
// Every texture is white; the picture is in the alpha channel. A glowing image
// and its sharp partner share one layout so that they can be drawn over each
// other. The output is the same on every run and machine.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Vec {
    float x, y;
};

// Signed distance from p to a shape: negative inside.
using Distance = float (*)(Vec p, const void* shape);

struct Box {
    float left, top, right, bottom;
};
struct Disc {
    float x, y, r;
};
struct Polygon {
    std::vector<Vec> points;
};

float BoxDistance(Vec p, const void* s)
{
    const Box& b = *static_cast<const Box*>(s);
    float cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    float hx = (b.right - b.left) / 2, hy = (b.bottom - b.top) / 2;
    float dx = std::fabs(p.x - cx) - hx, dy = std::fabs(p.y - cy) - hy;
    float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
}

float DiscDistance(Vec p, const void* s)
{
    const Disc& d = *static_cast<const Disc*>(s);
    return std::hypot(p.x - d.x, p.y - d.y) - d.r;
}

float PolygonDistance(Vec p, const void* s)
{
    const std::vector<Vec>& v = static_cast<const Polygon*>(s)->points;
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec a = v[j], b = v[i];
        float ex = b.x - a.x, ey = b.y - a.y;
        float t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(p.x - a.x - t * ex, p.y - a.y - t * ey));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey)
            inside = !inside;
    }
    return inside ? -best : best;
}

struct Part {
    Distance distance;
    const void* shape;
};

float UnionDistance(Vec p, const std::vector<Part>& parts)
{
    float d = 1e9f;
    for (const Part& part : parts)
        d = std::min(d, part.distance(p, part.shape));
    return d;
}

struct Image {
    int width, height;
    std::vector<uint8_t> alpha; // top row first
};

// Coverage of each pixel from 4 x 4 samples; with glowRadius > 0 a soft halo
// falls off outside the shape and reaches zero before the border.
Image Draw(int width, int height, const std::vector<Part>& parts, float glowRadius)
{
    Image image{width, height, std::vector<uint8_t>(size_t(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    inside += UnionDistance(Vec{x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4}, parts) < 0;
            float a = inside / 16.0f;
            if (glowRadius > 0) {
                float d = UnionDistance(Vec{x + 0.5f, y + 0.5f}, parts);
                if (d > 0 && d < glowRadius) {
                    float f = 1 - d / glowRadius;
                    a = std::max(a, 0.6f * f * f);
                }
            }
            image.alpha[size_t(y * width + x)] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    return image;
}

void Put16(std::vector<uint8_t>* out, unsigned v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Uncompressed 32-bit true-colour, eight alpha bits, rows bottom up, with the
// TGA 2.0 footer.
bool WriteTga(const std::string& path, const Image& image)
{
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(&b, unsigned(image.width));
    Put16(&b, unsigned(image.height));
    b.push_back(32);
    b.push_back(8);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t pixel[4] = {255, 255, 255, image.alpha[size_t(y * image.width + x)]};
            b.insert(b.end(), pixel, pixel + 4);
        }
    }
    Put32(&b, 0); // no extension area
    Put32(&b, 0); // no developer directory
    const char signature[] = "TRUEVISION-XFILE.";
    b.insert(b.end(), signature, signature + sizeof signature);
    return WriteFile(path, b);
}

// The icon: a dark rounded square with five rising bars, drawn at one size.
std::vector<uint32_t> IconPixels(int size)
{
    std::vector<uint32_t> argb(size_t(size * size));
    const float s = float(size);
    const Box body{0.5f, 0.5f, s - 0.5f, s - 0.5f};
    const float corner = s * 0.18f;
    const Box inner{body.left + corner, body.top + corner, body.right - corner, body.bottom - corner};
    const float heights[5] = {0.35f, 0.6f, 0.85f, 0.5f, 0.7f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    Vec p{x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4};
                    if (BoxDistance(p, &inner) - corner >= 0)
                        continue;
                    float sr = 0.08f, sg = 0.10f, sb = 0.22f; // background
                    float u = p.x / s, v = p.y / s;
                    int bar = int((u - 0.14f) / 0.148f);
                    float within = (u - 0.14f) / 0.148f - float(bar);
                    if (u >= 0.14f && bar >= 0 && bar < 5 && within < 0.72f && v > 0.86f - heights[bar] * 0.72f &&
                        v < 0.86f) {
                        float t = (0.86f - v) / 0.72f; // green at the bottom to cyan at the top
                        sr = 0.15f + 0.25f * t;
                        sg = 0.85f;
                        sb = 0.35f + 0.6f * t;
                    }
                    r += sr;
                    g += sg;
                    b += sb;
                    a += 1;
                }
            }
            uint32_t pa = uint32_t(std::lround(a / 16 * 255));
            uint32_t pr = a > 0 ? uint32_t(std::lround(r / a * 255)) : 0;
            uint32_t pg = a > 0 ? uint32_t(std::lround(g / a * 255)) : 0;
            uint32_t pb = a > 0 ? uint32_t(std::lround(b / a * 255)) : 0;
            argb[size_t(y * size + x)] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
    return argb;
}

// An icon file of 32-bit device-independent bitmaps with their AND masks.
bool WriteIcon(const std::string& path)
{
    const int sizes[3] = {16, 32, 48};
    std::vector<std::vector<uint8_t>> images;
    for (int size : sizes) {
        std::vector<uint32_t> argb = IconPixels(size);
        std::vector<uint8_t> d;
        Put32(&d, 40);
        Put32(&d, uint32_t(size));
        Put32(&d, uint32_t(size * 2)); // colour rows and mask rows
        Put16(&d, 1);
        Put16(&d, 32);
        for (int i = 0; i < 6; ++i)
            Put32(&d, 0);
        for (int y = size - 1; y >= 0; --y)
            for (int x = 0; x < size; ++x)
                Put32(&d, argb[size_t(y * size + x)]);
        const int maskRow = (size + 31) / 32 * 4;
        for (int y = size - 1; y >= 0; --y) {
            std::vector<uint8_t> row(size_t(maskRow), 0);
            for (int x = 0; x < size; ++x)
                if ((argb[size_t(y * size + x)] >> 24) == 0)
                    row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            d.insert(d.end(), row.begin(), row.end());
        }
        images.push_back(d);
    }
    std::vector<uint8_t> f;
    Put16(&f, 0);
    Put16(&f, 1);
    Put16(&f, 3);
    uint32_t offset = 6 + 16 * 3;
    for (size_t i = 0; i < images.size(); ++i) {
        f.push_back(uint8_t(sizes[i]));
        f.push_back(uint8_t(sizes[i]));
        f.push_back(0);
        f.push_back(0);
        Put16(&f, 1);
        Put16(&f, 32);
        Put32(&f, uint32_t(images[i].size()));
        Put32(&f, offset);
        offset += uint32_t(images[i].size());
    }
    for (const std::vector<uint8_t>& image : images)
        f.insert(f.end(), image.begin(), image.end());
    return WriteFile(path, f);
}

// The icon as a PNG for the desktop's icon theme.
bool WritePng(const std::string& path, int size)
{
    std::vector<uint32_t> argb = IconPixels(size);
    std::vector<uint8_t> rgba;
    for (uint32_t p : argb) {
        rgba.push_back(uint8_t(p >> 16));
        rgba.push_back(uint8_t(p >> 8));
        rgba.push_back(uint8_t(p));
        rgba.push_back(uint8_t(p >> 24));
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];

    // Bar segment: the middle half in each direction, glow in the margin.
    const Box bar{16, 8, 48, 24};
    const std::vector<Part> barParts = {{BoxDistance, &bar}};
    // Two touching discs in the same middle area.
    const Disc leftDisc{24, 16, 8}, rightDisc{40, 16, 8};
    const std::vector<Part> discParts = {{DiscDistance, &leftDisc}, {DiscDistance, &rightDisc}};
    // Arrow pointer with its tip in the top-left pixel.
    const Polygon arrow{{{0, 0}, {0, 13.5f}, {3.4f, 10.4f}, {6, 15.5f}, {8.4f, 14.4f}, {5.9f, 9.4f}, {10.5f, 9.4f}}};
    const std::vector<Part> arrowParts = {{PolygonDistance, &arrow}};
    // Needle pointing up from a hub; the pivot is 18 pixels above the bottom.
    const Polygon needle{{{13, 110}, {15.4f, 8}, {16.6f, 8}, {19, 110}}};
    const Disc hub{16, 110, 6};
    const std::vector<Part> needleParts = {{PolygonDistance, &needle}, {DiscDistance, &hub}};
    // Three dots stacked down the middle.
    const Disc dot1{16, 14, 7}, dot2{16, 32, 7}, dot3{16, 50, 7};
    const std::vector<Part> dotParts = {{DiscDistance, &dot1}, {DiscDistance, &dot2}, {DiscDistance, &dot3}};

    struct Output {
        const char* name;
        int width, height;
        const std::vector<Part>* parts;
        float glow;
    };
    const Output outputs[] = {
        {"bar_foreground", 64, 32, &barParts, 8},
        {"bar_background", 64, 32, &barParts, 0},
        {"lazy_foreground", 64, 32, &discParts, 8},
        {"lazy_background", 64, 32, &discParts, 0},
        {"cursor", 16, 16, &arrowParts, 0},
        {"dial_glow", 32, 128, &needleParts, 8},
        {"dial", 32, 128, &needleParts, 0},
        {"beat_glow", 32, 64, &dotParts, 4},
        {"beat", 32, 64, &dotParts, 0},
    };
    for (const Output& o : outputs) {
        std::string path = out + "/textures/" + o.name + ".tga";
        if (!WriteTga(path, Draw(o.width, o.height, *o.parts, o.glow))) {
            std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!WriteIcon(out + "/korvanta.ico")) {
        std::fprintf(stderr, "texgen: cannot write %s/korvanta.ico\n", out.c_str());
        return 1;
    }
    for (int size : {48, 256}) {
        std::string path = out + "/icons/korvanta-" + std::to_string(size) + ".png";
        if (!WritePng(path, size)) {
            std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
