// Arbitrary bytes as a font file: Load must refuse or accept them without
// reading out of bounds, and whatever it accepts must measure and draw.
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "support/RecordingDevice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DeviceLog log;
    static Graphics* graphics = [] {
        Graphics* g = new Graphics();
        AttachRecordingDevice(g, &log);
        return g;
    }();
    if (size > UINT32_MAX)
        return 0;
    BitmapFont font;
    if (font.Load(graphics->device, data, uint32_t(size))) {
        const char16_t* text = u"|fps: \x02"
                               u"12.5\x01|\n\x03~ \u00E9";
        Point extent;
        font.MeasureText(text, 0, &extent);
        font.MeasureCaret(text, 0, &extent);
        const Color colors[3] = {Color(1, 1, 1, 1), Color(1, 1, 0, 0), Color(1, 0, 1, 0)};
        graphics->BeginBatch();
        graphics->DrawTextTyped(font, Point(5, 5), text, 9, colors);
        graphics->EndBatch();
    }
    font.Unload();
    log.Forget();
    return 0;
}
