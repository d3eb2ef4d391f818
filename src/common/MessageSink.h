#pragma once
#include "common/Format.h"

// Where a subsystem posts its on-screen confirmations without knowing who
// shows them.
class MessageSink {
public:
    virtual ~MessageSink() = default;

    template <class... A> void AddMessage(const char16_t* format, const A&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        AddMessageArgs(format, list, sizeof...(A));
    }
    virtual void AddMessageArgs(const char16_t* format, const FormatArg* args, int count) = 0;
};
