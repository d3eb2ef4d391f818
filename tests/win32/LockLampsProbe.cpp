// Drives the lock lamps the way the frame does and prints the lock states the
// system reports after each level: "num caps scroll" as 0/1. With "read" it
// prints once the states the running Korvanta's window thread sees, its input
// attached to that thread's (key states belong to an input queue); "none"
// when there is no such window.
#include "app/KeyboardLeds.h"
#include "platform/LockLamps.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

// Key events reach the thread's key state only through its message queue.
void Pump()
{
    for (int round = 0; round < 20; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

void Print(platform::LockLamps& lamps, const char* label)
{
    bool states[3];
    lamps.Read(states);
    std::printf("%s %d %d %d\n", label, states[0], states[1], states[2]);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wcscmp(argv[1], L"read") == 0) {
        HWND korvanta = FindWindowW(nullptr, L"Korvanta");
        if (!korvanta || !AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(korvanta, nullptr), TRUE)) {
            std::printf("none\n");
            return 1;
        }
        // The shared state reaches this thread with its first look at the queue.
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(50);
        Print(*platform::SystemLockLamps(), "read");
        return 0;
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LockLampsProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"LockLampsProbe", L"LockLampsProbe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(window);
    SetFocus(window);
    Pump();

    platform::LockLamps* lamps = platform::SystemLockLamps();
    Print(*lamps, "start");
    const float levels[] = {0.5f, 0.6f, 1.0f, 1.0f, 0.0f};
    for (float level : levels) {
        UpdateLockLamps(*lamps, level);
        Pump();
        char label[16];
        std::snprintf(label, sizeof label, "%.2f", level);
        Print(*lamps, label);
    }
    DestroyWindow(window);
    return 0;
}
