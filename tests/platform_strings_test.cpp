// Text conversion and 1-based substring helpers.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Platform.h"
#include "tests/TestNames.h"

namespace {

// One StringToInt input and the int it must give; the instantiation below runs StringToIntTest
// once for each of these.
struct IntCase {
    const char* text;
    int value;
};

// Googletest prints a parameter through this overload, so a failing case is listed by its quoted
// input text rather than by the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class StringToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(StringToIntTest, ReadsTheNumber) {
    EXPECT_EQ(StringToInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The cases set the rules: leading whitespace is skipped, one sign may come first, "$" starts
// hexadecimal and "%" binary, and reading stops at the first character that does not fit, so "7 8"
// gives 7, "%102" gives 2 and "1A" gives 1. With no digit read, as in "", "-" or "$g", the result
// is 0. Values past 32 bits wrap: "4294967297" is 2^32 + 1 and gives 1, and "$100000005" gives 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringToIntTest,
    testing::Values(IntCase{"7", 7}, IntCase{" 7", 7}, IntCase{"\t\r\n\v\f 7", 7}, IntCase{"+7", 7},
                    IntCase{"-7", -7}, IntCase{"07", 7}, IntCase{"7x", 7}, IntCase{"x7", 0},
                    IntCase{"", 0}, IntCase{"   ", 0}, IntCase{"-", 0}, IntCase{"+-7", 0},
                    IntCase{"- 7", 0}, IntCase{"7 8", 7}, IntCase{"$1A", 26}, IntCase{"$1a", 26},
                    IntCase{"$fF", 255}, IntCase{"-$10", -16}, IntCase{"$", 0}, IntCase{"$g", 0},
                    IntCase{"%101", 5}, IntCase{"%102", 2}, IntCase{"-%11", -3}, IntCase{"%", 0},
                    IntCase{"1A", 1}, IntCase{"2147483647", 2147483647},
                    IntCase{"-2147483648", std::numeric_limits<int>::min()},
                    // 32-bit arithmetic wraps
                    IntCase{"2147483648", std::numeric_limits<int>::min()},
                    IntCase{"4294967297", 1}, IntCase{"$FFFFFFFF", -1}, IntCase{"$100000005", 5},
                    IntCase{"99999999999999999999", 1661992959}),
    [](const auto& p) { return TestName(p.param.text); });

// One Mid call: the text, a 1-based start, a length that reads as "up to the end" when negative,
// and the part expected back.
struct MidCase {
    const char* text;
    int pos, size;
    const char* part;
};

void PrintTo(const MidCase& c, std::ostream* os) {
    *os << "Mid(" << ::testing::PrintToString(c.text) << ", " << c.pos << ", " << c.size << ")";
}

class MidTest : public testing::TestWithParam<MidCase> {};

TEST_P(MidTest, TakesThePart) {
    const MidCase& c = GetParam();
    EXPECT_EQ(Mid(c.text, c.pos, c.size), c.part)
        << "Mid(\"" << c.text << "\", " << c.pos << ", " << c.size << ")";
}

// Mid counts from 1 and clips to the text: "Hello" from 4 for 10 gives "lo", and a start past the
// end gives "". A start before 1 spends the size on the missing characters: from 0 for 2 one is
// lost and "H" remains; from -1 for 4 two are lost and "He" remains. A negative size takes the
// rest, even from a start before 1. At the int extremes the results must still be "" and "ello".
INSTANTIATE_TEST_SUITE_P(
    Cases, MidTest,
    testing::Values(MidCase{"Hello", 1, 5, "Hello"}, MidCase{"Hello", 2, 3, "ell"},
                    MidCase{"Hello", 5, 1, "o"}, MidCase{"Hello", 6, 1, ""},
                    MidCase{"Hello", 99, -1, ""}, MidCase{"Hello", 4, 10, "lo"},
                    MidCase{"Hello", 2, -1, "ello"}, MidCase{"Hello", 2, -5, "ello"},
                    MidCase{"Hello", 1, 0, ""}, MidCase{"", 1, 3, ""}, MidCase{"", 1, -1, ""},
                    // before the first character: the missing part counts against the size
                    MidCase{"Hello", 0, 2, "H"}, MidCase{"Hello", -1, 4, "He"},
                    MidCase{"Hello", 0, 1, ""}, MidCase{"Hello", -5, 3, ""},
                    MidCase{"Hello", 0, -1, "Hello"},
                    MidCase{"Hello", std::numeric_limits<int>::min(), 5, ""},
                    MidCase{"Hello", 2, std::numeric_limits<int>::max(), "ello"}),
    [](const auto& p) {
        const MidCase& c = p.param;
        // The name joins text, start and size, since the same text appears in many cases.
        return TestName(c.text, "pos" + std::to_string(c.pos), "size" + std::to_string(c.size));
    });

// One Instr call: the text searched, the part sought, a 1-based start, and the expected 1-based
// position, or 0 when not found.
struct InstrCase {
    const char* text;
    const char* part;
    int start;
    int position;
};

void PrintTo(const InstrCase& c, std::ostream* os) {
    *os << "Instr(" << ::testing::PrintToString(c.text) << ", " << ::testing::PrintToString(c.part)
        << ", " << c.start << ")";
}

class InstrTest : public testing::TestWithParam<InstrCase> {};

TEST_P(InstrTest, FindsThePosition) {
    const InstrCase& c = GetParam();
    EXPECT_EQ(Instr(c.text, c.part, c.start), c.position)
        << "Instr(\"" << c.text << "\", \"" << c.part << "\", " << c.start << ")";
}

// Instr gives the first match at or after the start: "abcabc" for "c" from 4 is 6, from 7 is 0. A
// start of 0 searches from the first character, and a part longer than the text is never found.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstrTest,
    testing::Values(InstrCase{"#Feld:9,9", "#Feld:", 1, 1}, InstrCase{"#Feld:9,9", ":", 1, 6},
                    InstrCase{"#Feld:9,9", ",", 1, 8}, InstrCase{"abcabc", "c", 1, 3},
                    InstrCase{"abcabc", "c", 4, 6}, InstrCase{"abcabc", "c", 7, 0},
                    InstrCase{"abcabc", "bc", 3, 5}, InstrCase{"abc", "d", 1, 0},
                    InstrCase{"abc", "abcd", 1, 0}, InstrCase{"", "a", 1, 0},
                    InstrCase{"abc", "a", 0, 1}, InstrCase{"abc", "a", 99, 0},
                    InstrCase{"x[12][3]", "]", 1, 5}),
    [](const auto& p) {
        const InstrCase& c = p.param;
        return TestName(c.part, "in", c.text, "from" + std::to_string(c.start));
    });

// Len counts bytes, not characters, as the UTF-8 case below shows.
TEST(StringsTest, LenCountsBytes) {
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len("Hauptmenü"), 10);  // ü is two bytes of UTF-8
}

TEST(StringsTest, IntToStringWritesDecimal) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(26), "26");
    EXPECT_EQ(IntToString(-7), "-7");
    // The lowest int must print in full although its magnitude does not fit in an int.
    EXPECT_EQ(IntToString(std::numeric_limits<int>::min()), "-2147483648");
}

// Fractions are cut toward zero, so -2.9 gives -2 and -0.5 gives 0 rather than -1.
TEST(StringsTest, FloatToIntTruncatesTowardZero) {
    EXPECT_EQ(FloatToIntTrunc(2.9f), 2);
    EXPECT_EQ(FloatToIntTrunc(-2.9f), -2);
    EXPECT_EQ(FloatToIntTrunc(-0.5f), 0);
    EXPECT_EQ(FloatToIntTrunc(58.0f), 58);
    // Beyond the Int range: the nearest end, not undefined behaviour.
    EXPECT_EQ(FloatToIntTrunc(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(FloatToIntTrunc(-1e20f), std::numeric_limits<int>::min());
    // NaN has no nearest end of the range and gives 0.
    EXPECT_EQ(FloatToIntTrunc(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
