#pragma once
#include "common/TypedArray.h"
#include "common/WString.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

namespace platform {

// The winmm mixer calls the source selection makes; tests put a mixer with
// recording multiplexers in their place, since not every system has one.
struct MixerCalls {
    decltype(&mixerOpen) open;
    decltype(&mixerClose) close;
    decltype(&mixerGetDevCapsW) getDevCaps;
    decltype(&mixerGetLineInfoW) getLineInfo;
    decltype(&mixerGetLineControlsW) getLineControls;
    decltype(&mixerGetControlDetailsW) getControlDetails;
    decltype(&mixerSetControlDetails) setControlDetails;
};

const MixerCalls& SystemMixer();

// The list items of every multiplexer control on the wave-in destinations of
// mixer device 0, appended to names as new WStrings. Unless index is
// uint32_t(-1), item index becomes each control's only selected item.
bool SelectMixerSource(const MixerCalls& mixer, uint32_t index, OwningArray<WString>& names);

} // namespace platform
