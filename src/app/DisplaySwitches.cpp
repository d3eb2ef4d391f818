// The overlay switches: each change is announced, a request for the current
// state does nothing.
#include "graphics/Graphics.h"

// The label is a format whose one %s receives "on" or "off". The setters below go through here so
// that on and changeTime change together.
static void Switch(Graphics* graphics, TimedFlag* flag, bool on, const char16_t* label)
{
    // Without this return, a repeated request would announce the state again and move changeTime,
    // although nothing changed: a second SetShowFps(true) in a row ends here.
    if (flag->on == on)
        return;
    graphics->AddMessage(label, on ? u"on" : u"off");
    flag->on = on;
    flag->changeTime = graphics->Now();
}

void Graphics::SetShowFps(bool on)
{
    Switch(this, &showFps, on, u"fps: \x02%s\x01");
}

void Graphics::SetShowTimer(bool on)
{
    Switch(this, &showTimer, on, u"timer: \x02%s\x01");
}

void Graphics::SetShowPeaks(bool on)
{
    Switch(this, &showPeaks, on, u"peaks: \x02%s\x01");
}

void Graphics::SetShowVisualizationName(bool on)
{
    Switch(this, &showVisualizationName, on, u"visualization name: \x02%s\x01");
}

void Graphics::SetShowHelp(bool on)
{
    Switch(this, &showHelp, on, u"help: \x02%s\x01");
}

void Graphics::SetShowAbout(bool on)
{
    Switch(this, &showAbout, on, u"about screen: \x02%s\x01");
}

void Graphics::SetShowCursor(bool on)
{
    Switch(this, &showCursor, on, u"cursor: \x02%s\x01");
}
