// Reads any bytes as a TGA image, then uploads it the way textures are made,
// into a recording device whose rows are padded.
#include "graphics/Graphics.h"
#include "graphics/Tga.h"
#include "support/RecordingDevice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DeviceLog log;
    static Graphics* graphics = [] {
        Graphics* g = new Graphics();
        log.pitchPadding = 8;
        g->device = new RecordingDevice(&log);
        return g;
    }();
    if (size > 0xFFFFFFFFu)
        return 0;
    TgaImage image;
    if (ReadTga(data, uint32_t(size), &image)) {
        // Touch every pixel so that a wrong size shows up under the sanitizers.
        volatile uint32_t sum = 0;
        for (size_t i = 0; i < size_t(image.width) * image.height * 4; ++i)
            sum = sum + image.pixels[i];
    }
    Texture texture;
    texture.CreateFromImage(graphics->device, data, uint32_t(size), 0, 1, 0);
    texture.Release();
    log.Forget();
    (void)graphics;
    return 0;
}
