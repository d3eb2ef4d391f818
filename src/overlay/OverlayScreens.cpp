/*
 * Holds the texts of the help and about screens and draws either one as a title above an indented
 * body. Both screens share one path: the block is measured, centred by ScreenBlockOrigin, then
 * typed in or erased according to the screen's own switch and the frame clock. Nothing is stored
 * between frames, so the animation depends only on when the switch last changed.
 */
#include "common/Version.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayLayout.h"

// The version macro must expand to a string literal, since it is joined to its neighbours at
// compile time. Being a separate literal, its leading digits cannot run into the \x02 escape.
const char16_t* const helpTitle = u"Korvanta \x02" KORVANTA_VERSION_SHORT u"\x01 Keyboard Shortcuts";

// A hex escape swallows every hex digit after it, so \x02 stands in its own literal before words
// starting with A to F, such as End, Delete or Backspace. Joined up, "\x02End" would read as \x02E
// followed by "nd". Keep the split when adding keys.
const char16_t* const helpText = u"\x02Page Down\x01 - go to next visualization\n"
                                 u"\x02Page Up\x01 - go to previous visualization\n"
                                 u"\x02"
                                 u"End\x01 - set next color preset\n"
                                 u"\x02Home\x01 - set previous color preset\n"
                                 u"\x02Insert\x01 - toggle drawing of peaks\n"
                                 u"\x02"
                                 u"Delete\x01 - clear messages\n"
                                 u"\x02"
                                 u"Enter\x01 or \x02Mouse Left\x01 - open menu/menu command\n"
                                 u"\x02"
                                 u"Backspace\x01 or \x02Mouse Right\x01 - close menu/go back\n"
                                 u"\x02Mouse Middle\x01 - open menu with mouse\n"
                                 u"\x02Up/Down\x01 or \x02Mouse Wheel\x01 - change menu selection\n"
                                 u"\x02"
                                 u"Esc\x01 - close menu, else ask to quit (\x02"
                                 u"Esc\x01, \x02"
                                 u"Enter\x01 quits)\n"
                                 u"\x02"
                                 u"Alt+Enter\x01 - toggle full screen";

const char16_t* const aboutTitle = u"Korvanta \x02" KORVANTA_VERSION_SHORT u"\x01 by \x02Selanvik\x01";

// Colour spans may cross a line break, as "various display" does here, so each \x02 needs its \x01
// somewhere later in the text, not on the same line.
const char16_t* const aboutText =
    u"\x02Korvanta\x01 was written to provide the user with a nice application\n"
    u"to run while \x02playing music or other audio\x01 to provide \x02pretty animations\x01\n"
    u"which \x02"
    u"flow with the beat\x01 of the sound.\n"
    u"\n"
    u"It \x02renders visual audio data\x01. The user can chose from \x02various display\n"
    u"visualization types\x01. It has a \x02totaly dynamic menu system\x01 which can\n"
    u"be used to access all of \x02Korvanta's\x01 features. It supports custom\n"
    u"\x02"
    u"color presets\x01 which can be added/removed by modifying the \x02presets\n"
    u"file\x01. It can manipulate the \x02keyboard leds\x01 at the beat of the sound.";

namespace {

void DrawScreen(Graphics* graphics, const char16_t* title, const char16_t* body, const TimedFlag& flag, double clock)
{
    Point titleSize, bodySize;
    // Measure with the same fonts that draw below, or the block is centred for the wrong size.
    graphics->MeasureText(graphics->largeBoldFont, title, &titleSize);
    graphics->MeasureText(graphics->boldFont, body, &bodySize);
    Point origin = ScreenBlockOrigin(graphics->Width(), graphics->Height(), titleSize, bodySize);
    // The title types with the body's length, so both finish together.
    float t = TypingTime(flag, StrLen16(body), clock);
    const Color* colors = &graphics->activeColors.text1;
    graphics->DrawTextTyped(graphics->largeBoldFont, origin, title, t, colors);
    // The offsets 10 and 2 must match the indent and gap that ScreenBlockOrigin counts in.
    graphics->DrawTextTyped(graphics->boldFont, Point(origin.x + 10, origin.y + titleSize.y + 2), body, t, colors);
}

} // namespace

// Called with the switch off too, as the erasing is drawn then; showHelp.on is not tested here.
void Overlay::DrawHelpScreen(const FrameContext& frame)
{
    if (frame.graphics)
        DrawScreen(frame.graphics, helpTitle, helpText, showHelp, frame.clock);
}

void Overlay::DrawAboutScreen(const FrameContext& frame)
{
    if (frame.graphics)
        DrawScreen(frame.graphics, aboutTitle, aboutText, showAbout, frame.clock);
}
