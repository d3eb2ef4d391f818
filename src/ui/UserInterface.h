#pragma once
#include <cstdint>

// The root of the widget tree. (Filled by the toolkit work.)
class UserInterface {
public:
    void Update() {}
    bool Draw() { return true; }
    bool HandleEvent(uint32_t, intptr_t, intptr_t) { return false; }
    void SetShowGuides(bool on) { guides = on; }
    bool IsGuideActive() const { return guides; }
    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }
    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }

private:
    bool guides = false, visible = true, enabled = true;
};
