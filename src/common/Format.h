#pragma once
#include <cstddef>

class WString;

// One argument of a wide printf-style format. Built implicitly from the types
// the program formats, so a call site cannot pass something the formatter does
// not know; a conversion that does not fit its argument prints nothing.
struct FormatArg {
    enum Kind { Int, Double, Text } kind;
    long long i = 0;
    double d = 0;
    const char16_t* s = nullptr;

    FormatArg(int v) : kind(Int), i(v) {}
    FormatArg(unsigned v) : kind(Int), i(v) {}
    FormatArg(long v) : kind(Int), i(v) {}
    FormatArg(unsigned long v) : kind(Int), i((long long)v) {}
    FormatArg(long long v) : kind(Int), i(v) {}
    FormatArg(double v) : kind(Double), d(v) {}
    FormatArg(float v) : kind(Double), d(v) {}
    FormatArg(const char16_t* v) : kind(Text), s(v ? v : u"") {}
    FormatArg(char16_t* v) : kind(Text), s(v ? v : u"") {}
    FormatArg(const WString& v);
};

// Formats into out (capacity characters, terminator included) the way
// vsnwprintf does for %s (wide), %c, %d, %i, %u, %x, %f, %e, %g and %%, with
// flags, width and precision. Output longer than the buffer is cut.
// Returns the number of characters written, without the terminator.
int FormatWide(char16_t* out, std::size_t capacity, const char16_t* format, const FormatArg* args, std::size_t count);

template <class... A> int FormatTo(char16_t* out, std::size_t capacity, const char16_t* format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatWide(out, capacity, format, list, sizeof...(A));
}
