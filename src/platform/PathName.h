#pragma once
#include "common/WString.h"

// folder and name joined with the platform's separator.
WString JoinPath(const char16_t* folder, const char16_t* name);
// The file name shown in messages: the path cut to 259 characters, then
// everything up to its last separator removed.
WString DisplayFileName(const char16_t* path);
