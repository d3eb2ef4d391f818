#pragma once
#include "common/AppClock.h"

class AudioSystem;
class Graphics;
class MenuSystem;
class Overlay;
class PresetList;
class VisualizationList;

// What the options menu does to the program itself.
class MenuActions {
public:
    virtual ~MenuActions() = default;
    virtual bool KeyboardLedAvailable() const = 0;
    virtual bool KeyboardLedEnabled() const = 0;
    virtual void ToggleKeyboardLed() = 0;
    virtual void WriteConfig() = 0;
    virtual void ReadConfig() = 0;
};

// The subsystems the menus show and change; any of them may be missing.
struct MenuHost {
    Graphics* graphics = nullptr;
    AudioSystem* audio = nullptr;
    Overlay* overlay = nullptr;
    PresetList* presetList = nullptr;
    VisualizationList* visualizationList = nullptr;
    MenuSystem* menus = nullptr;
    const AppClock* time = nullptr;
    MenuActions* actions = nullptr;

    double Now() const { return time ? time->clock : 0; }
};
