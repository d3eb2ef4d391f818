#pragma once
// A frame of text in the three shipped fonts: every glyph of each font, colour
// codes, a shadow, line feeds and a typed text halfway with its bar. The unit
// test draws it with the software device and the Windows program with
// Direct3D 9; both compare it with tests/data/fonts/text_frame.png.
#include "graphics/Graphics.h"

namespace scenes {

constexpr int FontSceneWidth = 480, FontSceneHeight = 168;

// graphics needs its device, batch resources and fonts.
inline void DrawFontScene(Graphics& graphics)
{
    const Color background(1, 0.08f, 0.1f, 0.18f);
    graphics.activeColors.background = background;
    const Color colors[3] = {Color(1, 0.95f, 0.95f, 0.9f), Color(1, 1, 0.6f, 0.1f), Color(1, 0.3f, 0.85f, 1)};
    platform::RenderDevice* device = graphics.device;
    device->SetRenderTarget(nullptr);
    device->Clear(Graphics::ColorToD3D(background));
    device->BeginScene();
    graphics.BeginBatch();
    graphics.DrawTextShadowed(graphics.largeBoldFont, Point(8, 6), u"Large bold: Korvanta 1.0", colors[0]);
    graphics.DrawText(graphics.boldFont, Point(8, 30),
                      u" !\"#$%&'()*+,-./0123456789:;<=>?\n"
                      u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\n"
                      u"`abcdefghijklmnopqrstuvwxyz{|}~",
                      colors[0]);
    graphics.DrawTextMulticolor(graphics.uiFont, Point(8, 78),
                                u"ui: |fps: \x02"
                                u"059.94\x01| |level: \x03"
                                u"-12 dB\x01|",
                                colors);
    graphics.DrawTextTyped(graphics.boldFont, Point(8, 98),
                           u"typed halfway: \x02"
                           u"0123456789",
                           13, colors);
    graphics.DrawTextMulticolor(graphics.largeBoldFont, Point(8, 120),
                                u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ\n\x02"
                                u"abcdefghijklmnopqrstuvwxyz\n"
                                u"\x03"
                                u"0123456789 !\"#$%&'()*+,-./:;<=>?[\\]^_`{|}~",
                                colors);
    graphics.EndBatch();
    device->EndScene();
}

} // namespace scenes
