#pragma once

// The answer to --help or /version for the person who started the program.
namespace platform {

// Standard output. A Windows program has no console of its own: it writes to
// the handle it inherited, else to the console of the process that started
// it, and shows the text in a box only when there was nowhere to print.
// Linux prints only, so it needs no display. (Lines on standard error:
// WriteErrorLine in System.h.)
void PresentInformation(const char16_t* text, const char16_t* caption);

} // namespace platform
