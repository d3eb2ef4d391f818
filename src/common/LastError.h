#pragma once
#include "common/Format.h"
#include "common/WString.h"

// The detail text of the most recent failure. It lives at the bottom so that
// any subsystem can leave it without knowing who will show it.
void SetLastErrorArgs(const char16_t* format, const FormatArg* args, int count);

template <class... A> void SetLastError(const char16_t* format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    SetLastErrorArgs(format, list, sizeof...(A));
}

const WString& LastError();
void ClearLastError();
