#pragma once
#include "common/WString.h"

#include <cstdint>

struct MenuHost;

// One entry of a menu.
class MenuItem {
public:
    virtual ~MenuItem() = default;
    virtual void SetText(const char16_t* text) = 0;
    virtual const char16_t* GetText() = 0;
};

// The entry used for every line of every menu. A text provider, when set,
// supplies a text that follows the program's state instead of the caption.
class TextMenuItem : public MenuItem {
public:
    enum Kind : int32_t { Entry = 0, Title = 1, Separator = 2, Gap = 3 };
    using TextProvider = const char16_t* (*)(TextMenuItem* item);

    TextMenuItem(int32_t kind, const char16_t* caption, int32_t id, bool disabled, TextProvider textProvider)
        : id(id), disabled(disabled), kind(kind), caption(caption ? caption : u""), textProvider(textProvider)
    {
    }

    void SetText(const char16_t* text) override { caption = text; }
    const char16_t* GetText() override { return textProvider ? textProvider(this) : caption.Text(); }

    int32_t id;
    bool disabled;
    int32_t kind;
    WString caption;
    TextProvider textProvider;
    // Set when the item's menu joins a menu system.
    const MenuHost* host = nullptr;
};
