/*
 * Pins the memory and text rules of the basic types. WString and PointerArray share one idea:
 * capacity moves in steps of sixteen, and a buffer is kept until it is too small or has too much
 * to spare. The exact capacities are checked at the edges of those steps. The rest covers string
 * edits, number reading and FormatTo, whose output is narrowed for comparison with plain literals.
 */
#include "common/Format.h"
#include "common/PointerArray.h"
#include "common/WString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Units from 128 up become a question mark, so a stray one shows in a failed comparison instead of
// being cut to some other character.
std::string Narrow(const char16_t* s)
{
    std::string out;
    for (; *s; ++s)
        out += *s < 128 ? char(*s) : '?';
    return out;
}

// The terminator takes a place, and an exact fit moves on to the next step: 14 + 1 = 15 gives 16,
// but 15 + 1 = 16 already gives 32.
TEST(WString, CapacityIsAMultipleOfSixteenAboveTheLength)
{
    struct Case {
        int length, capacity;
    } cases[] = {{0, 16}, {1, 16}, {14, 16}, {15, 32}, {16, 32}, {30, 32}, {31, 48}, {100, 112}};
    for (const Case& c : cases)
        EXPECT_EQ(WString::CapacityFor(c.length), c.capacity) << "length " << c.length;
    WString empty;
    EXPECT_EQ(empty.Capacity(), 16);
}

TEST(WString, KeepsItsBufferUntilItIsTooSmallOrSixteenTooLarge)
{
    WString s(u"0123456789012345678901234567890123456789"); // 40: capacity 48
    EXPECT_EQ(s.Capacity(), 48);
    s.Erase(35, 5); // 35 + 1 = 36: 12 spare, kept
    EXPECT_EQ(s.Capacity(), 48);
    s.Erase(30, 5); // 31: 17 spare, shrinks to 32
    EXPECT_EQ(s.Capacity(), 32);
    // The result depends on history: 31 characters stay in 32 here, though CapacityFor(31) gives
    // 48. A buffer is resized when it must be, not whenever the formula differs.
    s.Append(u"x"); // 31 + 1 fills the 32 exactly: kept
    EXPECT_EQ(s.Length(), 31);
    EXPECT_EQ(s.Capacity(), 32);
    s.Append(u"y"); // 32 + 1 no longer fits: 48
    EXPECT_EQ(s.Capacity(), 48);
}

TEST(WString, EditsAndQueries)
{
    WString s(u"  Hello World  ");
    s.TrimStart();
    s.TrimEnd();
    EXPECT_EQ(Narrow(s.Text()), "Hello World");
    s.Insert(5, u",");
    EXPECT_EQ(Narrow(s.Text()), "Hello, World");
    EXPECT_EQ(s.Find(u"o"), 4);
    EXPECT_EQ(s.Find(u"o", 5), 8);
    // The range covers indexes 0 to 3, and the first o is at 4.
    EXPECT_EQ(s.Find(u"o", 0, 4), -1);
    EXPECT_EQ(s.Count(u"l"), 3);
    EXPECT_EQ(WString(u"aaaa").Count(u"aa"), 2); // non-overlapping
    s.ToLower(0, 1);
    EXPECT_EQ(Narrow(s.Text()), "hello, World");
    // A count that runs past the end is cut to what is there.
    s.Erase(5, 100);
    EXPECT_EQ(Narrow(s.Text()), "hello");
    // The source lies in the buffer that is being shifted, so Insert must not read characters it
    // has already moved or overwritten.
    s.Insert(0, s.Text()); // inserting itself
    EXPECT_EQ(Narrow(s.Text()), "hellohello");
    s.AssignInt(-42);
    EXPECT_EQ(s.ToInt(), -42);
    s.AssignBool(true);
    EXPECT_EQ(Narrow(s.Text()), "True");
    EXPECT_TRUE(s.ToBool());
    s = u"0x1F";
    EXPECT_EQ(s.ToInt(), 31);
    // A leading 0 means octal: 1 * 8 + 7 = 15.
    s = u"017";
    EXPECT_EQ(s.ToInt(), 15);
    s = u" 2.5abc";
    EXPECT_DOUBLE_EQ(s.ToDouble(), 2.5);
}

TEST(PointerArray, CapacityFollowsTheCountInStepsOfSixteen)
{
    PointerArray a;
    // The ints are left unset because only their addresses are compared.
    int values[40];
    for (int i = 0; i < 40; ++i) {
        a.Add(&values[i]);
        // A full array (capacity equal to the count) is left as it is.
        int expected = i + 1 <= 16 ? 16 : i + 1 <= 32 ? 32 : 48;
        EXPECT_EQ(a.Capacity(), expected) << "count " << i + 1;
    }
    EXPECT_EQ(a.Capacity(), 48);
    a.Remove(0, 10); // 30: 18 spare, shrinks to 32
    EXPECT_EQ(a.Capacity(), 32);
    EXPECT_EQ(a.Get(0), &values[10]);
    a.Insert(0, &values[0]);
    EXPECT_EQ(a.Get(0), &values[0]);
    EXPECT_EQ(a.Get(1), &values[10]);
    // Index 31 lies within the capacity of 32 but equals the count, so it gives null and not a
    // spare slot.
    EXPECT_EQ(a.Get(31), nullptr);
    EXPECT_EQ(a.Count(), 31);
    EXPECT_FALSE(a.Insert(40, &values[0]));
}

struct FormatCase {
    const char16_t* format;
    const char* expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, MatchesPrintf)
{
    char16_t out[128];
    // The rows share these three arguments, so a format has to use them in this order: a row that
    // tests %f must begin with %d.
    FormatTo(out, 128, GetParam().format, 42, 3.14159, u"name");
    EXPECT_EQ(Narrow(out), GetParam().expected) << Narrow(GetParam().format);
}

// In the last row the fourth conversion has no argument left and prints nothing, which leaves the
// blank before it at the end.
INSTANTIATE_TEST_SUITE_P(Conversions, FormatTable,
                         ::testing::Values(FormatCase{u"%d|%f|%s", "42|3.141590|name"}, FormatCase{u"[%5d]", "[   42]"},
                                           FormatCase{u"[%-5d]", "[42   ]"}, FormatCase{u"[%05d]", "[00042]"},
                                           FormatCase{u"%d %06.2f", "42 003.14"}, FormatCase{u"%d %g", "42 3.14159"},
                                           FormatCase{u"%d %.2g", "42 3.1"}, FormatCase{u"%d %e", "42 3.141590e+00"},
                                           FormatCase{u"%d %f [%6s]", "42 3.141590 [  name]"},
                                           FormatCase{u"100%%", "100%"},
                                           FormatCase{u"%s", ""}, // a number given for %s prints nothing
                                           FormatCase{u"%d %f %s %d", "42 3.141590 name "}));

TEST(Format, CutsLongOutputAndTerminates)
{
    char16_t out[6];
    int n = FormatTo(out, 6, u"%s", u"abcdefgh");
    // The result is the number of characters written, 5 plus a terminator in 6 places, and not the
    // 8 that snprintf would report.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(Narrow(out), "abcde");
}

TEST(Format, ColourCodesPassThrough)
{
    char16_t out[64];
    FormatTo(out, 64, u"|fps: \x02%06.2f\x01|", 59.9);
    // The literal is split because 0, 5 and 9 are hex digits and would otherwise be read as part
    // of the \x02 escape.
    EXPECT_EQ(std::u16string(out), std::u16string(u"|fps: \x02"
                                                  u"059.90\x01|"));
}

} // namespace
