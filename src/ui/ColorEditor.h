#pragma once

class UserInterface;
class WidgetEventListener;

// Builds the "Color Editor" window into the widget tree.
void BuildColorEditor(UserInterface* root, WidgetEventListener* listener);
