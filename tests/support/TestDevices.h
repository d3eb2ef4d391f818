/*
 * Creates a render system and a device for one of two back ends and reads pixels back through one
 * shared interface, so the same test body can run on both. Create must return true before Read is
 * called, because Read uses the readback pointer without checking it.
 */
#pragma once
// Render devices the pixel tests run on: the software rasterizer and OpenGL
// on Mesa without a display.
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"
#include "platform/linux/GlHeadless.h"
#include "support/PixelDistance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class DeviceKind { Software, OpenGL };

inline std::string DeviceKindName(DeviceKind kind) { return kind == DeviceKind::Software ? "Software" : "OpenGL"; }

struct TestDevice {
    // Declared before the device so that it is destroyed after it.
    std::unique_ptr<platform::RenderSystem> system;
    std::unique_ptr<platform::RenderDevice> device;
    // Another view of the object the device member owns, so it is never deleted through this
    // pointer.
    platform::PixelReadback* readback = nullptr;
    int width = 0, height = 0;

    // A device of the given size with the batch's 1 MiB vertex buffer.
    bool Create(DeviceKind kind, int w, int h, bool multisample = false)
    {
        width = w;
        height = h;
        system.reset(kind == DeviceKind::Software ? platform::CreateSoftwareRenderSystem(w, h)
                                                  : platform::CreateHeadlessRenderSystem(w, h));
        platform::PresentParameters parameters;
        parameters.backBufferWidth = w;
        parameters.backBufferHeight = h;
        parameters.multisample = multisample;
        device.reset(system->CreateDevice(nullptr, false, false, parameters));
        if (!device || !device->CreateVertexBuffer(1 << 20))
            return false;
        readback = dynamic_cast<platform::PixelReadback*>(device.get());
        return readback != nullptr;
    }

    std::vector<uint32_t> Read(platform::DeviceTexture* target = nullptr, int w = 0, int h = 0)
    {
        // A target needs its own w and h, since the defaults give an empty buffer. A failed read
        // also returns an empty vector.
        std::vector<uint32_t> pixels(static_cast<size_t>(target ? w * h : width * height), 0xDEADBEEFu);
        if (!readback->ReadPixels(target, pixels.data()))
            pixels.clear();
        return pixels;
    }
};
