#include "ui/ColorEditor.h"

#include "app/Application.h"

void BuildColorEditor(UserInterface*, WidgetEventListener*) {}

void Application::OnWidgetEvent(Widget*, uint32_t, intptr_t) {}
