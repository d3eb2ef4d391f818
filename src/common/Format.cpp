/*
 * Formats printf-style text in 16-bit characters. FormatWide copies plain characters to a Writer
 * and rebuilds each conversion as a narrow spec; numbers go through snprintf with it, while
 * characters and strings are padded by hand. Arguments are taken in order and checked by kind: a
 * conversion whose argument is of the wrong kind uses it up and prints nothing, and one without an
 * argument prints nothing either.
 */
#include "common/Format.h"

#include "common/WString.h"

#include <cstdio>

FormatArg::FormatArg(const WString& v) : kind(Text), s(v.Text()) {}

namespace {

// n goes on counting past the capacity while Put stores nothing more, which keeps one place for
// the terminator. With capacity 4, "hello" leaves "hel", and Finish returns 3, the length stored.
// With a capacity of 0 nothing is written, not even the terminator.
struct Writer {
    char16_t* out;
    std::size_t capacity;
    std::size_t n = 0;
    void Put(char16_t c)
    {
        if (n + 1 < capacity)
            out[n] = c;
        ++n;
    }
    int Finish()
    {
        if (!capacity)
            return 0;
        std::size_t end = n < capacity ? n : capacity - 1;
        out[end] = 0;
        return int(end);
    }
};

} // namespace

int FormatWide(char16_t* out, std::size_t capacity, const char16_t* format, const FormatArg* args, std::size_t count)
{
    Writer w{out, capacity};
    std::size_t next = 0;
    for (const char16_t* p = format; p && *p; ++p) {
        if (*p != u'%') {
            w.Put(*p);
            continue;
        }
        // Collect the conversion spec as narrow text for snprintf.
        char spec[32];
        int sp = 0;
        spec[sp++] = '%';
        const char16_t* q = p + 1;
        // The flag limit makes the worst case fit spec exactly: 20 characters up to here, 4 for a
        // width of 4096, 4 for .512, 3 for ll and the conversion, and the terminator make 32.
        while (*q && sp < 20 && (*q == u'-' || *q == u'+' || *q == u' ' || *q == u'#' || *q == u'0'))
            spec[sp++] = char(*q++);
        int width = -1, precision = -1;
        // A star takes the next argument, or 0 if that is missing or no integer. Without digits
        // the value is 0, so "%.f" has precision 0.
        auto readNumber = [&](int& value) {
            if (*q == u'*') {
                value = next < count && args[next].kind == FormatArg::Int ? int(args[next].i) : 0;
                ++next;
                ++q;
                return;
            }
            value = 0;
            while (*q >= u'0' && *q <= u'9')
                value = value * 10 + (*q++ - u'0');
        };
        if (*q == u'*' || (*q >= u'0' && *q <= u'9'))
            readNumber(width);
        if (*q == u'.') {
            ++q;
            readNumber(precision);
        }
        // Length modifiers do not matter here: integers get ll below.
        while (*q == u'l' || *q == u'h' || *q == u'L' || *q == u'z')
            ++q;
        char16_t conv = *q;
        if (!conv)
            break;
        p = q;
        if (conv == u'%') {
            w.Put(u'%');
            continue;
        }
        if (width >= 0)
            sp += std::snprintf(spec + sp, sizeof spec - sp, "%d", width > 4096 ? 4096 : width);
        if (precision >= 0)
            sp += std::snprintf(spec + sp, sizeof spec - sp, ".%d", precision > 512 ? 512 : precision);
        const FormatArg* a = next < count ? &args[next] : nullptr;
        ++next;
        if (!a)
            continue;
        // Wide enough for the capped width of 4096; the largest double at precision 512 takes 823
        // characters with its sign.
        char narrow[4700];
        switch (conv) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            if (a->kind != FormatArg::Int)
                break;
            spec[sp++] = 'l';
            spec[sp++] = 'l';
            spec[sp++] = char(conv == u'i' ? 'd' : conv);
            spec[sp] = 0;
            std::snprintf(narrow, sizeof narrow, spec, a->i);
            for (const char* c = narrow; *c; ++c)
                w.Put(char16_t(*c));
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': {
            double v = a->kind == FormatArg::Double ? a->d : a->kind == FormatArg::Int ? double(a->i) : 0;
            if (a->kind == FormatArg::Text)
                break;
            spec[sp++] = char(conv);
            spec[sp] = 0;
            std::snprintf(narrow, sizeof narrow, spec, v);
            for (const char* c = narrow; *c; ++c)
                w.Put(char16_t(*c));
            break;
        }
        case u'c': {
            if (a->kind != FormatArg::Int)
                break;
            int pad = width > 1 ? width - 1 : 0;
            bool left = false;
            // A minus in spec can come only from the flags, as negative widths and precisions are
            // not written to it.
            for (int k = 1; k < sp; ++k)
                left |= spec[k] == '-';
            if (!left)
                while (pad-- > 0)
                    w.Put(u' ');
            w.Put(char16_t(a->i));
            if (left)
                while (pad-- > 0)
                    w.Put(u' ');
            break;
        }
        case u's': {
            if (a->kind != FormatArg::Text)
                break;
            // Text does not pass through narrow, so its characters stay 16 bits wide. "%-6.3s"
            // with "abcde" gives "abc" and three spaces.
            int len = StrLen16(a->s);
            if (precision >= 0 && precision < len)
                len = precision;
            int pad = width > len ? width - len : 0;
            bool left = false;
            for (int k = 1; k < sp; ++k)
                left |= spec[k] == '-';
            if (!left)
                while (pad-- > 0)
                    w.Put(u' ');
            for (int k = 0; k < len; ++k)
                w.Put(a->s[k]);
            if (left)
                while (pad-- > 0)
                    w.Put(u' ');
            break;
        }
        default: break;
        }
    }
    return w.Finish();
}
