// String conversions.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shape/stringhelper.h"

namespace {

using Pieces = std::vector<std::string>;

// Checks StringHelper's conversions against a table of fixed texts and against the C++ stream
// itself. Each table row pairs a callable with the text it must give; joined, num and
// std::to_string turn results of other types into text, so one loop can compare them all. The
// number format tests write out almost no expected text: expectStreamForm prints a value through a
// classic-locale stream and demands the same characters from appendDouble and doubleToString,
// first for chosen edges, then for seeded random values. In between, a fixture switches the
// process's character locale for the case mapping test and puts "C" back afterwards.
struct TextCase {
    const char* name;
    // A callable, not a ready result, so the conversion runs inside the loop, where the trace
    // already names the row.
    std::function<std::string()> got;
    std::string expected;
};

// The count after the bracket tells no pieces from one empty piece: {} gives "[]#0" and {""} gives
// "[]#1".
std::string joined(const Pieces& p) {
    std::string s = "[";
    for (std::size_t i = 0; i < p.size(); ++i)
        s += (i ? "|" : "") + p[i];
    return s + "]#" + std::to_string(p.size());
}

// Seventeen significant digits tell any two different finite doubles apart, so a result that is
// off by one bit fails its row. Trailing zeros are dropped, so 350 stays "350", and a negative
// zero would show as "-0" and not match "0".
std::string num(double v) {
    // The longest text is 24 characters: sign, 17 digits, point and an exponent such as "e-308".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

TEST(StringConversions, EdgeCaseTable) {
    using S = StringHelper;
    // Some split rows pin down rules that are easy to lose. Emptiness is judged before trimming,
    // so "a,,b" loses its middle piece while " ,a" keeps its blank one as "". An empty delimiter
    // gives back the whole text untrimmed, " a " staying " a ", though " x " split on a comma
    // becomes "x". The extreme integer rows are written for a 32-bit int.
    const TextCase cases[] = {
        // doubleToString
        {"double 0", [] { return S::doubleToString(0.0); }, "0.0"},
        {"double -0", [] { return S::doubleToString(-0.0); }, "0.0"},
        {"double 100", [] { return S::doubleToString(100); }, "100"},
        {"double 800", [] { return S::doubleToString(800); }, "800"},
        {"double 0.1", [] { return S::doubleToString(0.1); }, "0.1"},
        {"double 0.5", [] { return S::doubleToString(0.5); }, "0.5"},
        {"double -2.5", [] { return S::doubleToString(-2.5); }, "-2.5"},
        {"double 0.0001", [] { return S::doubleToString(0.0001); }, "0.0001"},
        {"double 12.345678", [] { return S::doubleToString(12.345678); }, "12.3457"},
        {"double 0.1234567", [] { return S::doubleToString(0.1234567); }, "0.123457"},
        {"double 1e6", [] { return S::doubleToString(1000000); }, "1e+06"},
        {"double 1e-5", [] { return S::doubleToString(0.00001); }, "1e-05"},
        {"double 123456.7 loses decimals", [] { return S::doubleToString(123456.7); }, "123457"},
        {"double 12.34", [] { return S::doubleToString(12.34); }, "12.34"},
        // integer texts
        {"int 0", [] { return S::integerToString(0); }, "0"},
        {"int -42", [] { return S::integerToString(-42); }, "-42"},
        {"int min", [] { return S::integerToString(INT_MIN); }, "-2147483648"},
        {"unsigned 0", [] { return S::unsignedIntegerToString(0); }, "0"},
        {"unsigned max", [] { return S::unsignedIntegerToString(UINT_MAX); }, "4294967295"},
        // parsing
        {"toInteger 12px", [] { return std::to_string(S::toInteger("12px")); }, "12"},
        {"toInteger abc", [] { return std::to_string(S::toInteger("abc")); }, "0"},
        {"toInteger empty", [] { return std::to_string(S::toInteger("")); }, "0"},
        {"toInteger spaces and sign", [] { return std::to_string(S::toInteger("  -7 apples")); },
         "-7"},
        {"toInteger plus", [] { return std::to_string(S::toInteger("+15")); }, "15"},
        {"toInteger 3.9", [] { return std::to_string(S::toInteger("3.9")); }, "3"},
        {"toInteger overflow saturates", [] { return std::to_string(S::toInteger("99999999999")); },
         "2147483647"},
        {"toInteger underflow saturates",
         [] { return std::to_string(S::toInteger("-99999999999")); }, "-2147483648"},
        {"toUnsignedInteger -1", [] { return std::to_string(S::toUnsignedInteger("-1")); },
         "4294967295"},
        {"toUnsignedInteger 12", [] { return std::to_string(S::toUnsignedInteger("12")); }, "12"},
        {"toLong", [] { return std::to_string(S::toLong("-1234567890123x")); }, "-1234567890123"},
        {"toDouble 3.5e2;", [] { return num(S::toDouble("3.5e2;")); }, "350"},
        {"toDouble abc", [] { return num(S::toDouble("abc")); }, "0"},
        {"toDouble empty", [] { return num(S::toDouble("")); }, "0"},
        {"toDouble -0.25px", [] { return num(S::toDouble("  -0.25px")); }, "-0.25"},
        {"toDouble .5", [] { return num(S::toDouble(".5")); }, "0.5"},
        {"toDouble 7.", [] { return num(S::toDouble("7.")); }, "7"},
        {"toDouble 2e", [] { return num(S::toDouble("2e")); }, "2"},
        {"toDouble 2e+", [] { return num(S::toDouble("2e+x")); }, "2"},
        {"toDouble 1E-2", [] { return num(S::toDouble("1E-2")); }, num(0.01)},
        {"toDouble a lone point", [] { return num(S::toDouble(".")); }, "0"},
        {"toDouble a lone sign", [] { return num(S::toDouble("-")); }, "0"},
        {"toDouble inf is not a number", [] { return num(S::toDouble("inf")); }, "0"},
        {"toDouble hex is not read as hex", [] { return num(S::toDouble("0x10")); }, "0"},
        {"toDouble 1e999 overflows to inf", [] { return num(S::toDouble("1e999")); }, "inf"},
        // toBoolean
        {"bool 1", [] { return std::to_string(S::toBoolean("1")); }, "1"},
        {"bool true", [] { return std::to_string(S::toBoolean("true")); }, "1"},
        {"bool TRUE", [] { return std::to_string(S::toBoolean("TRUE")); }, "1"},
        {"bool TrUe", [] { return std::to_string(S::toBoolean("TrUe")); }, "1"},
        {"bool 0", [] { return std::to_string(S::toBoolean("0")); }, "0"},
        {"bool empty", [] { return std::to_string(S::toBoolean("")); }, "0"},
        {"bool yes", [] { return std::to_string(S::toBoolean("yes")); }, "0"},
        {"bool leading blank", [] { return std::to_string(S::toBoolean(" true")); }, "0"},
        {"bool 01", [] { return std::to_string(S::toBoolean("01")); }, "0"},
        // split
        {"split on comma blank", [] { return joined(S::split("10, 20,   30", ", ")); },
         "[10|20|30]#3"},
        {"split drops empty pieces", [] { return joined(S::split("a,,b", ",")); }, "[a|b]#2"},
        {"split keeps a blank piece as empty", [] { return joined(S::split(" ,a", ",")); },
         "[|a]#2"},
        {"split empty delimiter", [] { return joined(S::split("abc", "")); }, "[abc]#1"},
        {"split empty delimiter untrimmed", [] { return joined(S::split(" a ", "")); }, "[ a ]#1"},
        {"split empty text, empty delimiter", [] { return joined(S::split("", "")); }, "[]#1"},
        {"split empty text", [] { return joined(S::split("", ",")); }, "[]#0"},
        {"split trailing delimiter", [] { return joined(S::split("a,b,", ",")); }, "[a|b]#2"},
        {"split no delimiter", [] { return joined(S::split(" x ", ",")); }, "[x]#1"},
        {"split overlapping delimiter", [] { return joined(S::split("aaaa", "aa")); }, "[]#0"},
        // trim
        {"trim inner blank kept", [] { return S::trim("  a b  "); }, "a b"},
        {"trim trailing", [] { return S::trim("a  "); }, "a"},
        {"trim blanks only", [] { return S::trim("    "); }, ""},
        {"trim empty", [] { return S::trim(""); }, ""},
        {"trim keeps tab", [] { return S::trim("\ta "); }, "\ta"},
        {"trim keeps line end", [] { return S::trim(" a\n"); }, "a\n"},
        // case
        {"toLower file name", [] { return S::toLower("MY FILE.TVD"); }, "my file.tvd"},
        {"toLower leaves other bytes", [] { return S::toLower("\xC3\x84-9_Z"); }, "\xC3\x84-9_z"},
        {"toUpper", [] { return S::toUpper("abc.tvd"); }, "ABC.TVD"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT, not ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(c.got(), c.expected);
    }
}

// A Latin-1 locale, where the C library's case mapping also changes bytes
// from 128 up ("\xC4" and "\xE4" are the two cases of one letter there),
// built into a folder of the test's own and made the character locale while
// the test runs.
class SingleByteLocale : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X in place, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ozmira-locale-XXXXXX";
        folder = mkdtemp(pattern);
        // The output directory has the very name given to setlocale below, because glibc looks
        // under LOCPATH for a directory named after the locale.
        const std::string build =
            "localedef -i de_DE -f ISO-8859-1 '" + folder + "/de_DE.ISO-8859-1' >/dev/null 2>&1";
        std::system(build.c_str());
        // Must come before setlocale, which reads LOCPATH while it loads the locale. The 1
        // replaces a value already in the environment.
        setenv("LOCPATH", folder.c_str(), 1);
        // Only LC_CTYPE changes, so number formatting keeps its decimal point. On failure
        // GoogleTest skips the test body but still runs TearDown, which removes the folder.
        ASSERT_NE(nullptr, std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1"))
            << "localedef (package locales) could not build a Latin-1 locale";
    }
    void TearDown() override {
        // The locale belongs to the whole process; left in place, it would reach tests that run
        // later.
        std::setlocale(LC_CTYPE, "C");
        unsetenv("LOCPATH");
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string folder;
};

TEST_F(SingleByteLocale, CaseChangesTouchOnlyAsciiLetters) {
    // A hex escape takes in every hex digit that follows it. These texts work because R and r are
    // not hex digits; a letter from A to F there would need the literal split in two.
    EXPECT_EQ(StringHelper::toLower("\xC4RGER.TVD"), "\xC4rger.tvd");
    EXPECT_EQ(StringHelper::toUpper("\xE4rger.tvd"), "\xE4RGER.TVD");
}

} // namespace

namespace {

// A double as a formatted output stream writes it by default, in the
// classic locale: the form the project file and the exports are made of.
std::string streamed(double v) {
    std::ostringstream os;
    // A new stream takes the global C++ locale, which could bring a decimal comma or digit
    // grouping; the classic one rules that out.
    os.imbue(std::locale::classic());
    os << v;
    return os.str();
}

// The leading "<" shows that appendDouble adds to the text and does not replace it: 2.5 must give
// "<2.5".
std::string appended(double v) {
    std::string out = "<";
    StringHelper::appendDouble(out, v);
    return out;
}

// Both number texts of a value against the stream: the coordinate form
// (appended after what the text held) and doubleToString, which writes zero
// as "0.0".
void expectStreamForm(double v) {
    const std::string expected = streamed(v);
    // A failed ASSERT leaves only this helper, so the caller's loop goes on with its next value.
    // The message shows the value in 17 digits, since the six-digit text may not identify it.
    ASSERT_EQ(appended(v), "<" + expected) << num(v);
    // Negative zero also equals 0, so both zeros must give "0.0" here, while the appended form of
    // -0.0 follows the stream's "-0". NaN equals nothing and takes the stream's text.
    ASSERT_EQ(StringHelper::doubleToString(v), v == 0 ? "0.0" : expected) << num(v);
}

} // namespace

TEST(NumberFormat, TheStreamFormForEdgesOfEveryKind) {
    const double denormal = std::numeric_limits<double>::denorm_min();
    // The form is chosen after rounding to six digits: 999999.4 gives "999999", but 999999.5
    // rounds up to "1e+06". Exact ties go to the even digit: 1234565 gives "1.23456e+06" and
    // 1234575 gives "1.23458e+06".
    const double values[] = {
        // zero, signs and hundredths as coordinates hold them
        0.0,
        -0.0,
        1,
        -1,
        0.01,
        -0.01,
        0.1,
        0.5,
        2.5,
        -2.5,
        12.34,
        -3.25,
        9999.99,
        -9999.99,
        10000,
        10000.01,
        1234.56,
        4321.5,
        99.9,
        0.09,
        0.99,
        21474836.47,
        -21474836.48,
        // the six-digit boundary and values that lose decimals
        99999.9,
        123456.7,
        999999,
        999999.4,
        999999.5,
        999999.6,
        1e6,
        1234567,
        12.345678,
        0.1234567,
        // ties in the seventh digit: exact ones round to even, others by their excess
        1234565,
        1234575,
        1000005,
        9999995,
        12345.65,
        0.1234565,
        2.5e-5,
        1.5e-5,
        // rounding that carries into a new first digit, and nines that stay below it
        9.999995,
        9.9999949,
        99999.95,
        0.00099999995,
        0.0000999995,
        999999.5e10,
        0.999996,
        0.0999996,
        0.00999999,
        0.0000999996,
        0.99999949,
        // the fixed and the scientific ranges
        0.0001,
        0.00009999,
        0.00001,
        1e-5,
        100000,
        999999.4999,
        1e15,
        1.5e21,
        1e22,
        1e23,
        -1e-7,
        3.14159e-10,
        6.02214076e23,
        // tiny and huge
        1e-300,
        -1e-300,
        denormal,
        -denormal,
        2.2250738585072014e-308,
        1e300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        // not numbers
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double v : values) {
        expectStreamForm(v);
    }
}

// Random values of every kind the files hold or a broken file can bring:
// any bit pattern, hundredths far beyond a stage, mantissas at every decimal
// scale the fixed form reaches and beyond, and exact ties in the seventh
// significant digit.
TEST(NumberFormat, TheStreamFormForRandomValues) {
    // The standard fixes this generator's sequence, so a failing value comes back on each run. An
    // added or removed draw shifts all the values after it.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 40000; ++i) {
        const std::uint64_t bits = random();
        double any = 0;
        // Copying the bytes keeps the bit pattern without breaking the aliasing rules, and so also
        // yields NaNs, infinities and denormals.
        std::memcpy(&any, &bits, sizeof any);
        expectStreamForm(any);

        // The cast comes before the subtraction, as an unsigned difference would wrap below zero.
        // The range is -2000000000 to 1999999999, or -20000000.00 to 19999999.99 once divided.
        const auto hundredths = static_cast<std::int64_t>(random() % 4000000000) - 2000000000;
        expectStreamForm(static_cast<double>(hundredths) / 100);
        // The remainder keeps its sign, so this stays within -9999.99 and 9999.99: -1234567
        // becomes -2345.67.
        expectStreamForm(static_cast<double>(hundredths % 1000000) / 100);

        // Dropping 11 of 64 bits leaves 53, as many as a double holds exactly; scaling by 2^-53
        // puts the value in [0, 1).
        const double fraction = std::ldexp(static_cast<double>(random() >> 11), -53);
        const int scale = static_cast<int>(random() % 60) - 30;
        expectStreamForm(fraction * std::pow(10.0, scale));
        expectStreamForm(-fraction * std::pow(10.0, scale));

        const auto seven = static_cast<double>(1000000 + random() % 9000000) + 0.5;
        expectStreamForm(seven * 10);
        // The remainder keeps the sign of scale, so the exponent runs from -15 to 15.
        expectStreamForm(seven * std::pow(10.0, scale % 16));
        // Lands between 0.01 and 0.1, where the top value, 0.099999995, must carry into "0.1".
        expectStreamForm(seven / 1e8);
    }
}
