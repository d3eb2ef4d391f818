/*
 * Hands the Windows entry point straight to ProgramMain, ignoring its arguments.
 */
#include "app/Application.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return ProgramMain(); }
