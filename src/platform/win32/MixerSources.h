#pragma once
#include "common/PointerArray.h"

#include <cstdint>

namespace platform {

// The list items of every multiplexer control on the wave-in destinations of
// mixer device 0, appended to names as new WStrings. Unless index is
// uint32_t(-1), item index becomes each control's only selected item.
bool SelectMixerSource(uint32_t index, PointerArray& names);

} // namespace platform
