#include "app/Application.h"

void Application::LoadConfig(const char16_t*) {}

void Application::SaveConfig(const char16_t*) {}
