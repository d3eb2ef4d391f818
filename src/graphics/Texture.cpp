/*
 * Owns one device texture, made either empty for the device to draw into or from the bytes of a
 * TGA image. Images pass from LoadFromResource through CreateFromImage to UploadImage, which
 * decodes them, finds the part worth drawing and copies the rows into a locked texture. Images in
 * the default pool keep their bytes, so ReleaseDeviceTexture can drop the texture before a device
 * reset and RestoreDeviceTexture can rebuild it afterwards. Managed images give their bytes up
 * once uploaded.
 */
#include "graphics/Texture.h"

#include "graphics/Tga.h"
#include "platform/RenderDevice.h"
#include "platform/System.h"

#include <cstring>
#include <new>

using platform::TexturePool;
using platform::TextureUsage;

Texture::~Texture() { Release(); }

// The span [first, last] of texels with any alpha along one axis, as texture
// coordinates that leave out only samples of transparent texels: bilinear
// sampling reaches half a texel further, and wrapping joins the two ends, so
// an image that touches either end keeps the whole axis.
static void DrawnSpan(uint32_t first, uint32_t last, uint32_t size, float* from, float* to)
{
    *from = 0;
    *to = 1;
    // With size 64, first 8 and last 55, the span runs from 7.5/64 to 56.5/64, the centres of the
    // transparent texels on either side. A first above last means that no texel has alpha.
    if (first == 0 || last + 1 >= size || first > last)
        return;
    *from = (float(first) - 0.5f) / float(size);
    *to = (float(last) + 1.5f) / float(size);
}

static void FindDrawnPart(const TgaImage& tga, PointF* from, PointF* to)
{
    // The bounds start inside out, so the first visible texel sets all four. A fully transparent
    // image leaves them that way, and DrawnSpan then keeps the whole axis.
    uint32_t left = tga.width, right = 0, top = tga.height, bottom = 0;
    for (uint32_t y = 0; y < tga.height; ++y) {
        for (uint32_t x = 0; x < tga.width; ++x) {
            // Alpha is the fourth byte of each texel. The index is widened before multiplying so
            // that it cannot wrap at 32 bits where size_t is wider.
            if (tga.pixels[(size_t(y) * tga.width + x) * 4 + 3] == 0)
                continue;
            left = x < left ? x : left;
            right = x > right ? x : right;
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
        }
    }
    DrawnSpan(left, right, tga.width, &from->x, &to->x);
    DrawnSpan(top, bottom, tga.height, &from->y, &to->y);
}

bool Texture::SetCodes(int usageCode, int formatCode, int poolCode)
{
    static const TextureUsage usages[] = {TextureUsage::None, TextureUsage::Dynamic, TextureUsage::RenderTarget};
    static const TexturePool pools[] = {TexturePool::Default, TexturePool::Managed};
    // All three codes are checked before any field changes, as two of them index the tables above.
    if (usageCode < 0 || usageCode > 2 || formatCode < 0 || formatCode > 3 || poolCode < 0 || poolCode > 1)
        return false;
    usage = uint32_t(usages[usageCode]);
    format = uint32_t(formatCode);
    pool = uint32_t(pools[poolCode]);
    return true;
}

// A texture that still holds a picture of another device lets it go first.
bool Texture::Attach(platform::RenderDevice* target)
{
    if (!target)
        return false;
    // This must happen before device is overwritten, because the texture goes back to the device
    // that made it.
    if (texture && device != target)
        Release();
    device = target;
    return true;
}

void Texture::ReleaseDeviceTexture()
{
    // Managed textures survive a device reset on their own.
    if (TexturePool(pool) == TexturePool::Managed)
        return;
    if (texture && device)
        device->ReleaseTexture(texture);
    // The image bytes, format and pool stay, since RestoreDeviceTexture needs them.
    texture = nullptr;
    loaded = false;
}

void Texture::Release()
{
    loaded = false;
    if (texture && device)
        device->ReleaseTexture(texture);
    texture = nullptr;
    delete[] image;
    image = nullptr;
    imageSize = width = height = levels = usage = 0;
}

bool Texture::Create(platform::RenderDevice* target, uint32_t w, uint32_t h, uint32_t levelCount, int usageCode,
                     int formatCode, int poolCode)
{
    // Attach comes before SetCodes because its Release clears usage. Other formats are refused, as
    // CreateTexture is not told a format.
    if (!Attach(target) || !SetCodes(usageCode, formatCode, poolCode) ||
        TextureFormat(format) != TextureFormat::A8R8G8B8)
        return false;
    if (texture) {
        device->ReleaseTexture(texture);
        texture = nullptr;
        loaded = false;
    }
    // Drawn into by the device, so all of it may hold a picture.
    drawnMin = PointF(0, 0);
    drawnMax = PointF(1, 1);
    texture = device->CreateTexture(int(w), int(h), int(levelCount), TextureUsage(usage), TexturePool(pool));
    if (!texture)
        return false;
    width = w;
    height = h;
    levels = levelCount;
    loaded = true;
    return true;
}

bool Texture::CreateFromImage(platform::RenderDevice* target, const uint8_t* bytes, uint32_t size, int usageCode,
                              int formatCode, int poolCode)
{
    if (!Attach(target) || !SetCodes(usageCode, formatCode, poolCode))
        return false;
    delete[] image;
    imageSize = 0;
    // A copy of its own, since the caller's bytes may be gone by the time the texture is restored.
    // At least one byte is allocated, even for an empty input.
    image = new (std::nothrow) uint8_t[size ? size : 1];
    if (!image)
        return false;
    if (size)
        std::memcpy(image, bytes, size);
    imageSize = size;
    return UploadImage();
}

// Makes the device texture from the kept image.
bool Texture::UploadImage()
{
    if (!device || TextureFormat(format) != TextureFormat::A8R8G8B8)
        return false;
    TgaImage tga;
    if (!ReadTga(image, imageSize, &tga))
        return false;
    width = tga.width;
    height = tga.height;
    FindDrawnPart(tga, &drawnMin, &drawnMax);
    // The old texture goes only after the new image has decoded, so unreadable bytes leave it in
    // place.
    if (texture) {
        device->ReleaseTexture(texture);
        texture = nullptr;
        loaded = false;
    }
    // Dynamic, so that a discarding lock may fill it in the default pool; a
    // render target cannot be dynamic as well.
    TextureUsage createUsage = TextureUsage(usage) == TextureUsage::RenderTarget ? TextureUsage::RenderTarget
                                                                                 : TextureUsage::Dynamic;
    texture = device->CreateTexture(int(width), int(height), int(levels), createUsage, TexturePool(pool));
    if (!texture)
        return false;
    platform::LockedRect locked;
    if (!device->LockTexture(texture, &locked)) {
        device->ReleaseTexture(texture);
        texture = nullptr;
        return false;
    }
    const size_t rowBytes = size_t(width) * 4;
    // Rows are copied one by one because the pitch may exceed the row: a width of 100 needs 400
    // bytes, and a pitch of 512 would leave 112 unused.
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(locked.bits + size_t(row) * size_t(locked.pitch), tga.pixels + row * rowBytes, rowBytes);
    device->UnlockTexture(texture);
    if (TexturePool(pool) == TexturePool::Managed) {
        delete[] image;
        image = nullptr;
    }
    loaded = true;
    return true;
}

bool Texture::RestoreDeviceTexture()
{
    // True here means that there is nothing to rebuild. A render target has no image, so its owner
    // must call Create again.
    if (TexturePool(pool) == TexturePool::Managed || !image)
        return true;
    return UploadImage();
}

bool Texture::LoadFromResource(platform::RenderDevice* target, unsigned id, const char16_t* type)
{
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    // imageSize has 32 bits, so a larger resource is refused rather than cut short.
    if (!platform::FindProgramResource(id, type, &data, &size) || size > 0xFFFFFFFFu)
        return false;
    return CreateFromImage(target, data, uint32_t(size), 0, 1, 0);
}
