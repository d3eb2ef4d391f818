#pragma once
#include "common/WString.h"
#include "ui/Widget.h"

// A push button: a box with centred text that notifies note::Click when it is
// released after a press on it (mouse or space bar).
class Button : public Widget {
public:
    bool Draw() override;
    bool HandleMouse(uint32_t code, const Point* point, intptr_t b) override;
    bool HandleKey(uint32_t code, uint32_t key, intptr_t b) override;

    void SetText(const char16_t* newText) { text = newText; }
    const char16_t* GetText() const { return text.Text(); }
    virtual void SetPressed(bool on) { pressed = on; }
    bool IsPressed() const { return pressed; }

protected:
    WString text;
    bool pressed = false;
};
