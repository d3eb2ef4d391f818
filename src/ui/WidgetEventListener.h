#pragma once
#include <cstdint>

class Widget;

// Receives what the user did to a widget: the widget, an event code and a
// value that depends on the code.
class WidgetEventListener {
public:
    virtual ~WidgetEventListener() = default;
    virtual void OnWidgetEvent(Widget* widget, uint32_t event, intptr_t value) = 0;
};
