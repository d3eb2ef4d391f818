#pragma once
#include "ui/Widget.h"

// A horizontal slider over the integers 0 to max. Dragging the thumb and the
// keys notify note::ValueChanged; a click on the track steps by one silently.
class Slider : public Widget {
public:
    bool Draw() override;
    bool HandleMouse(uint32_t code, const Point* point, intptr_t b) override;
    bool HandleKey(uint32_t code, uint32_t key, intptr_t b) override;

    void SetMax(uint32_t newMax) { max = newMax; }
    // Stored as given: no clamping, no notification.
    void SetValue(uint32_t newValue) { value = newValue; }
    uint32_t GetValue() const { return value; }
    Rect GetThumbRect() const;
    bool ThumbContainsPoint(const Point& point) const { return RectContains(GetThumbRect(), point); }

private:
    bool dragging = false;
    int32_t dragOffset = 0;
    uint32_t max = 0;
    uint32_t value = 0;
};
