/*
 * Describes each display switch by one table row and changes switches through it. DisplaySwitch is
 * the row number, so Flag, DisplaySwitchInfo and SetSwitch agree on the flag, the message and the
 * menu texts.
 */
#include "overlay/DisplaySwitches.h"

namespace {

// Rows must follow the order of DisplaySwitch. The cursor has no menu texts because the options
// menu ends its switches at the timer.
const DisplaySwitchEntry switches[] = {
    {&Overlay::showPeaks, u"peaks: \x02%s\x01", u"draw peaks: \x02on\x01", u"draw peaks: \x02off\x01"},
    {&Overlay::showHelp, u"help: \x02%s\x01", u"draw help text: \x02on\x01", u"draw help text: \x02off\x01"},
    {&Overlay::showAbout, u"about screen: \x02%s\x01", u"draw about text: \x02on\x01", u"draw about text: \x02off\x01"},
    {&Overlay::showOutput, u"output strings: \x02%s\x01", u"draw output: \x02on\x01", u"draw output: \x02off\x01"},
    {&Overlay::showFps, u"fps: \x02%s\x01", u"draw fps: \x02on\x01", u"draw fps: \x02off\x01"},
    {&Overlay::showVisualizationName, u"visualization name: \x02%s\x01", u"draw visualization name: \x02on\x01",
     u"draw visualization name: \x02off\x01"},
    {&Overlay::showTimer, u"timer: \x02%s\x01", u"draw timer: \x02on\x01", u"draw timer: \x02off\x01"},
    {&Overlay::showCursor, u"cursor: \x02%s\x01", nullptr, nullptr},
};
// Catches a missing or surplus row, but not two swapped ones.
static_assert(sizeof switches / sizeof switches[0] == size_t(DisplaySwitch::Count), "one entry per switch");

} // namespace

const DisplaySwitchEntry& DisplaySwitchInfo(DisplaySwitch which) { return switches[int(which)]; }

TimedFlag& Overlay::Flag(DisplaySwitch which) { return this->*switches[int(which)].flag; }

const TimedFlag& Overlay::Flag(DisplaySwitch which) const { return this->*switches[int(which)].flag; }

// Switching output off first lets the shown messages fade; its own "off"
// message is not later than the change, so it still shows and fades normally.
void Overlay::SetSwitch(DisplaySwitch which, bool on)
{
    TimedFlag& flag = Flag(which);
    // Setting the present state again posts no message and leaves changeTime alone, so no fade
    // restarts.
    if (flag.on == on)
        return;
    flag.on = on;
    if (which == DisplaySwitch::Output && !on)
        ClearMessages();
    AddMessage(switches[int(which)].message, on ? u"on" : u"off");
    flag.changeTime = Now();
}
