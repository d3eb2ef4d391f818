#pragma once

// Text for the person who started the program from a terminal.
namespace platform {

// Standard output (or standard error). A Windows program has no console of
// its own: it writes to the handle it inherited, else to the console of the
// process that started it; without either the text goes nowhere.
void WriteConsoleText(const char16_t* text, bool toStandardError);
// The answer to /help or /version: on the console, and on Windows also in a
// message box, always when alwaysShowBox is set, otherwise when there is no
// console to see it on. Linux prints only, so it needs no display.
void PresentInformation(const char16_t* text, const char16_t* caption, bool alwaysShowBox);

} // namespace platform
