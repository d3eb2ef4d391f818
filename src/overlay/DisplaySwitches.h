#pragma once
#include "overlay/Overlay.h"

// One display switch: its flag, the message a change posts and the options
// menu's texts for it (none for the cursor, which the menu does not show).
struct DisplaySwitchEntry {
    TimedFlag Overlay::*flag;
    const char16_t* message;
    const char16_t* menuOn;
    const char16_t* menuOff;
};

const DisplaySwitchEntry& DisplaySwitchInfo(DisplaySwitch which);
