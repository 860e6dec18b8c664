// String conversions.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "shape/stringhelper.h"

namespace {

using Pieces = std::vector<std::string>;

// One row of the conversion table. Each result is compared as text, so numbers, booleans and lists
// of pieces can share one table; the row's lambda turns its result into a string first.
struct TextCase {
    // Shown in the trace of a failing row, since the rows share one EXPECT_EQ and its line number
    // can't tell them apart.
    const char* name;
    // Runs the conversion only when called, so it executes inside the loop with the row's trace
    // already set, not while the table is being built.
    std::function<std::string()> got;
    std::string expected;
};

// Flattens a split result into one comparable string. The count after # separates results that
// would otherwise look alike: no pieces gives "[]#0", a single empty piece gives "[]#1", and an
// empty piece followed by "a" gives "[|a]#2".
std::string joined(const Pieces& p) {
    std::string s = "[";
    for (std::size_t i = 0; i < p.size(); ++i)
        s += (i ? "|" : "") + p[i];
    return s + "]#" + std::to_string(p.size());
}

// Prints a double with 17 significant digits, enough to tell any two different doubles apart, so a
// parsing result that is off by the last bit still fails. Negative zero would print as "-0", so
// the rows expecting "0" also check the sign.
std::string num(double v) {
    // The longest finite result, such as -1.7976931348623157e+308, takes 24 characters plus the
    // terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

TEST(StringConversions, EdgeCaseTable) {
    using S = StringHelper;
    // Expected texts pin exact behaviour. Doubles keep six significant digits, so 12.345678
    // becomes "12.3457" and 123456.7 becomes "123457", while zero of either sign is "0.0". For
    // split, a piece is dropped when it is empty before trimming: "a,,b" gives two pieces, but the
    // blank in " ,a" is trimmed to an empty piece that stays. An empty delimiter returns the whole
    // text untrimmed as one piece, even when that text is empty.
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
        // EXPECT rather than ASSERT, so one failing row doesn't hide the results of the rows after
        // it.
        EXPECT_EQ(c.got(), c.expected);
    }
}

// A Latin-1 locale, where the C library's case mapping also changes bytes
// from 128 up ("\xC4" and "\xE4" are the two cases of one letter there),
// built into a folder of the test's own and made the character locale while
// the test runs.
class SingleByteLocale : public testing::Test {
protected:
    // The order matters: the locale must exist on disk and LOCPATH must point to its parent folder
    // before setlocale looks it up.
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with a unique
        // suffix.
        char pattern[] = "/tmp/ozmira-locale-XXXXXX";
        folder = mkdtemp(pattern);
        // The slash in the output path makes localedef write a directory there instead of adding
        // to the system's locale archive. The directory's name must match the one passed to
        // setlocale below.
        const std::string build =
            "localedef -i de_DE -f ISO-8859-1 '" + folder + "/de_DE.ISO-8859-1' >/dev/null 2>&1";
        // The exit status isn't checked here; a failed build shows up as a null result from
        // setlocale.
        std::system(build.c_str());
        setenv("LOCPATH", folder.c_str(), 1);
        // Only the character category changes, so number formatting keeps its decimal point. If
        // this assertion fails, the test body is skipped but TearDown still runs.
        ASSERT_NE(nullptr, std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1"))
            << "localedef (package locales) could not build a Latin-1 locale";
    }
    // Switches back to the "C" locale before the folder holding the locale data is deleted, so
    // tests that run later in the same process see plain ASCII case mapping again.
    void TearDown() override {
        std::setlocale(LC_CTYPE, "C");
        unsetenv("LOCPATH");
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    // Path of the temporary folder, set in SetUp and kept so that TearDown can remove it with
    // everything in it.
    std::string folder;
};

// With this locale active, the C library's tolower would turn byte C4 into E4. Expecting C4 to
// stay while "RGER.TVD" becomes "rger.tvd" therefore fails if the conversion follows the locale.
// The second check does the same for E4 in the other direction.
TEST_F(SingleByteLocale, CaseChangesTouchOnlyAsciiLetters) {
    EXPECT_EQ(StringHelper::toLower("\xC4RGER.TVD"), "\xC4rger.tvd");
    EXPECT_EQ(StringHelper::toUpper("\xE4rger.tvd"), "\xE4RGER.TVD");
}

} // namespace
