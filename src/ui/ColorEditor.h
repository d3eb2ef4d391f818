#pragma once

class UserInterface;
class WidgetListener;

// Builds the "Color Editor" window as the first child of the root.
void BuildColorEditor(UserInterface* root, WidgetListener* listener);

// Where "Copy" puts the preset text: the system clipboard unless replaced.
using ClipboardSink = bool (*)(const char16_t* text);
void SetColorEditorClipboard(ClipboardSink sink);
