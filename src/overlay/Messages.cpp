// The on-screen message list: what is added, and when messages start fading.
#include "overlay/Overlay.h"

// A message fades during its last 0.2 s of four.
static const double fadeStart = 3.8;

void Overlay::AddMessageArgs(const char16_t* format, const FormatArg* args, int count)
{
    static char16_t text[1024];
    FormatWide(text, 1024, format, args, std::size_t(count));
    const double clock = Now();

    if (messages.Count() > 256) {
        messages.Delete(0);
    }
    OutputMessage* message = new OutputMessage();
    message->text = text;
    message->time = clock;
    if (!messages.Add(message)) {
        delete message;
        return;
    }
    // The eighth newest makes room for the new one.
    if (messages.Count() > 8) {
        OutputMessage* old = messages.Get(messages.Count() - 8);
        if (clock - old->time < fadeStart)
            old->time = clock - fadeStart;
    }
}

void Overlay::ClearMessages()
{
    const double clock = Now();
    for (int i = 0; i < messages.Count(); ++i) {
        OutputMessage* message = messages.Get(i);
        if (clock - message->time < fadeStart)
            message->time = clock - fadeStart;
    }
}
