#pragma once
#include <cstdint>

class Widget;

// Receives the notifications of a window's controls: a pointer to the variable
// holding the sending control, the notification code and a reserved 0. True
// means the notification was handled.
class WidgetListener {
public:
    virtual ~WidgetListener() = default;
    virtual bool OnWidgetEvent(Widget** sender, uint32_t code, intptr_t reserved) = 0;
};

// The same as a plain function; a window prefers it to its listener.
using WidgetEventCallback = bool (*)(Widget** sender, uint32_t code, intptr_t reserved);
