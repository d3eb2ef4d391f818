/*
 * Converts zero-terminated text between UTF-16 and UTF-8, one code point at a time. Malformed
 * input never fails the call: a replacement character takes its place and reading goes on. A null
 * pointer gives an empty string.
 */
#include "platform/linux/Utf.h"

namespace platform {

std::string ToUtf8(const char16_t* text)
{
    std::string out;
    for (const char16_t* p = text; p && *p; ++p) {
        char32_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Looking at p[1] stays inside the
            // text, as at worst it is the terminator.
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string FromUtf8(const char* text)
{
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (p && *p) {
        char32_t c = *p;
        // The high bits of the lead byte give the number of bytes that follow; -1 marks a stray
        // continuation byte or an invalid lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out += u'\xFFFD';
            ++p;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes.
        c = extra ? c & (0x3F >> extra) : c;
        int i = 1;
        for (; i <= extra; ++i) {
            // The terminator fails this test too, so a sequence cut off at the end is not read
            // past.
            if ((p[i] & 0xC0) != 0x80)
                break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        // An overlong form (C0 80 for NUL, E0 80 AF for "/") is refused too:
        // it would smuggle a terminator or a separator past a byte check.
        static const char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
        if (i <= extra || c < shortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\xFFFD';
            // Skips only the bytes accepted so far; the one that broke the sequence is read again
            // as a new start.
            p += i;
            continue;
        }
        p += i;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

} // namespace platform
