#include "app/Application.h"

void Application::SetKeyboardLed(bool on) { keyboardLedEnabled = on; }

void Application::UpdateKeyboardLeds(float) {}
