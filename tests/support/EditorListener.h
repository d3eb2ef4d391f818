#pragma once
// Hands the colour editor's events to the editor, as the program's listener
// does: for a test that builds the editor without the application.
#include "ui/ColorEditor.h"
#include "ui/WidgetEventListener.h"

struct EditorListener : WidgetListener {
    EditorListener() = default;
    EditorListener(UserInterface* root, Graphics* graphics, PresetList* presets, MessageSink* messages)
        : root(root), graphics(graphics), presets(presets), messages(messages)
    {
    }
    bool OnWidgetEvent(Widget** sender, uint32_t, intptr_t) override
    {
        return HandleColorEditorEvent(root, graphics, presets, messages, sender);
    }

    UserInterface* root = nullptr;
    Graphics* graphics = nullptr;
    PresetList* presets = nullptr;
    MessageSink* messages = nullptr;
};
