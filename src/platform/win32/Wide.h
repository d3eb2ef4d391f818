#pragma once
#include <wchar.h>

// char16_t and wchar_t are both UTF-16 code units on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

inline const wchar_t* W(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline wchar_t* W(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
