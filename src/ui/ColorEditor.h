#pragma once

class Graphics;
class MessageSink;
class PresetList;
class UserInterface;
class Widget;
class WidgetListener;

// Builds the "Color Editor" window as the first child of the root.
void BuildColorEditor(UserInterface* root, WidgetListener* listener);
// What an event of the editor's controls does to the current preset.
bool HandleColorEditorEvent(UserInterface* root, Graphics* graphics, PresetList* presets, MessageSink* messages,
                            Widget** sender);

// Where "Copy" puts the preset text: the system clipboard unless replaced.
using ClipboardSink = bool (*)(const char16_t* text);
void SetColorEditorClipboard(ClipboardSink sink);
