#pragma once
#include "common/Geometry.h"

#include <cstdint>

namespace platform {
class DeviceTexture;
class RenderDevice;
} // namespace platform

// The formats a texture can be asked for. The devices make A8R8G8B8 only.
enum class TextureFormat : uint32_t { Unknown, A8R8G8B8, V8U8, Dxt5 };

// One device texture and, for images, the TGA bytes it was made from, so that
// it can be re-created after a device reset.
//
// Creation codes: usage 0 none, 1 dynamic, 2 render target; format 0 unknown,
// 1 A8R8G8B8, 2 V8U8, 3 DXT5; pool 0 default, 1 managed. usage and pool hold
// platform::TextureUsage and platform::TexturePool values, format a
// TextureFormat. The device a texture was created on also releases and
// restores it.
struct Texture {
    bool loaded = false;
    platform::RenderDevice* device = nullptr;
    platform::DeviceTexture* texture = nullptr;
    uint8_t* image = nullptr;
    uint32_t imageSize = 0;
    uint32_t width = 0, height = 0;
    uint32_t levels = 0;
    uint32_t usage = 0;
    uint32_t format = 0;
    uint32_t pool = 0;
    // Texture coordinates of the part of an image that samples any alpha; the
    // rest blends nothing and need not be drawn.
    PointF drawnMin{0, 0}, drawnMax{1, 1};

    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    bool Create(platform::RenderDevice* device, uint32_t width, uint32_t height, uint32_t levels, int usageCode,
                int formatCode, int poolCode);
    bool CreateFromImage(platform::RenderDevice* device, const uint8_t* bytes, uint32_t size, int usageCode,
                         int formatCode, int poolCode);
    bool LoadFromResource(platform::RenderDevice* device, unsigned id, const char16_t* type);
    void Release();
    void ReleaseDeviceTexture();
    bool RestoreDeviceTexture();

private:
    bool Attach(platform::RenderDevice* target);
    bool SetCodes(int usageCode, int formatCode, int poolCode);
    bool UploadImage();
};
