#include "graphics/Texture.h"

#include "graphics/Tga.h"
#include "platform/RenderDevice.h"
#include "platform/System.h"

#include <cstring>
#include <new>

using platform::TexturePool;
using platform::TextureUsage;

Texture::~Texture() { Release(); }

bool Texture::SetCodes(int usageCode, int formatCode, int poolCode)
{
    static const TextureUsage usages[] = {TextureUsage::None, TextureUsage::Dynamic, TextureUsage::RenderTarget};
    static const TexturePool pools[] = {TexturePool::Default, TexturePool::Managed};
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
    if (texture && device != target)
        Release();
    device = target;
    return true;
}

void Texture::ReleaseDeviceTexture()
{
    if (TexturePool(pool) == TexturePool::Managed)
        return;
    if (texture && device)
        device->ReleaseTexture(texture);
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
    if (!Attach(target) || !SetCodes(usageCode, formatCode, poolCode) ||
        TextureFormat(format) != TextureFormat::A8R8G8B8)
        return false;
    if (texture) {
        device->ReleaseTexture(texture);
        texture = nullptr;
        loaded = false;
    }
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
    if (TexturePool(pool) == TexturePool::Managed || !image)
        return true;
    return UploadImage();
}

bool Texture::LoadFromResource(platform::RenderDevice* target, unsigned id, const char16_t* type)
{
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!platform::FindProgramResource(id, type, &data, &size) || size > 0xFFFFFFFFu)
        return false;
    return CreateFromImage(target, data, uint32_t(size), 0, 1, 0);
}
