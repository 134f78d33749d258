// The introductory programs: constants, operators, tables, typed input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runner.hpp"

namespace {

using dialogue::Case;

const std::string fault_overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";
const std::string fault_denormal = "Floating point error: Denormal.\r\nAbnormal program termination\r\n";
const std::string fault_divide = "Floating point error: Divide by 0.\r\nAbnormal program termination\r\n";

// interest_by_year: the prompt and the empty line before the rows.
const std::string interest = "Input amount, interest rate, and period\r\n\r\n\r\n";

// interest_by_year with 0 0 32767: every year's row, up to and including 32767 and no further.
std::string zero_rows_to_32767()
{
    std::string rows = interest;
    for (int year = 1; year <= 32767; ++year)
        rows += (year < 10 ? " " : "") + std::to_string(year) + "  Rs     0.00\r\n";
    return rows;
}

const std::string check = "Enter an integer number\r\n";
const std::string smaller = check + "Your number is smaller than 100\r\n\r\n";
const std::string larger = check + "Your number contains more than two digits\r\n";

const std::string enter_n = "Enter value of n\r\n";
std::string sum(const std::string& s) { return enter_n + "Sum = " + s + "\r\n"; }

const Case cases[] = {
    // ---------------------------------------------------------------- constants and printing
    {"constants", "type_constant_values", "",
     "m = -11215\r\nn = 1234567890\r\nx = 1.234567880630\r\nx = 1.234568\r\ny = 9.876543210000\r\n"
     "y = 9.876543\r\nk = 54321  p = 1.000000  q = 1.000000000000\r\n"},
    {"printout", "number_printout", "", "100\r\n106.10"},
    {"multiply", "multiply_function", "", "multiplication of 5 and 10 is 50"},

    // ---------------------------------------------------------------- operators
    {"integer_operators", "integer_operators", "",
     "a = 16  b = 10  c = 6\r\na = 16  b = 11  d = 26\r\na/b = 1\r\na%b = 5\r\na *= b = 176\r\n0\r\n1\r\n"},
    {"precedence", "expression_precedence", "", "x = 10.000000\r\ny = 7.000000\r\nz = 4.000000\r\n"},
    {"squares", "square_until_hundred", "", "2\r\n4\r\n16\r\n"},

    // ---------------------------------------------------------------- real-valued tables
    {"cosines", "cosine_table", "",
     "        Angle     Cos(angle)\r\n\r\n"
     "              0        1.0000\r\n"
     "             10        0.9848\r\n"
     "             20        0.9397\r\n"
     "             30        0.8660\r\n"
     "             40        0.7660\r\n"
     "             50        0.6428\r\n"
     "             60        0.5000\r\n"
     "             70        0.3420\r\n"
     "             80        0.1736\r\n"
     "             90       -0.0000\r\n"
     "            100       -0.1737\r\n"
     "            110       -0.3420\r\n"
     "            120       -0.5000\r\n"
     "            130       -0.6428\r\n"
     "            140       -0.7660\r\n"
     "            150       -0.8660\r\n"
     "            160       -0.9397\r\n"
     "            170       -0.9848\r\n"
     "            180       -1.0000\r\n"},
    {"compound_interest", "compound_interest_table", "",
     " 0\t\t 5000.00\r\n 1\t\t 5550.00\r\n 2\t\t 6160.50\r\n 3\t\t 6838.15\r\n 4\t\t 7590.35\r\n"
     " 5\t\t 8425.29\r\n 6\t\t 9352.07\r\n 7\t\t10380.80\r\n 8\t\t11522.69\r\n 9\t\t12790.19\r\n"
     "10\t\t14197.11\r\n"},
    {"harmonic", "harmonic_sums", "",
     " 1  1.0000\r\n 2  1.5000\r\n 3  1.8333\r\n 4  2.0833\r\n 5  2.2833\r\n 6  2.4500\r\n 7  2.5929\r\n"
     " 8  2.7179\r\n 9  2.8290\r\n10  2.9290\r\n"},

    // ---------------------------------------------------------------- interest_by_year
    {"interest_one_line", "interest_by_year", "100 0.1 3\n",
     interest + " 1  Rs   110.00\r\n 2  Rs   121.00\r\n 3  Rs   133.10\r\n"},
    {"interest_three_lines", "interest_by_year", "200\r\n0.5\r\n3\r\n",
     interest + " 1  Rs   300.00\r\n 2  Rs   450.00\r\n 3  Rs   675.00\r\n"},
    {"interest_period_zero", "interest_by_year", "100 0.1 0\n", interest},
    {"interest_period_negative", "interest_by_year", "100 0.1 -2\n", interest},
    {"interest_rate_zero", "interest_by_year", "100 0 3\n",
     interest + " 1  Rs   100.00\r\n 2  Rs   100.00\r\n 3  Rs   100.00\r\n"},
    {"interest_rate_minus_one", "interest_by_year", "100 -1 2\n",
     interest + " 1  Rs     0.00\r\n 2  Rs     0.00\r\n"},
    {"interest_sign_changes", "interest_by_year", "100 -3 4\n",
     interest + " 1  Rs  -200.00\r\n 2  Rs   400.00\r\n 3  Rs  -800.00\r\n 4  Rs  1600.00\r\n"},
    {"interest_period_low_16_bits", "interest_by_year", "1 0.1 65538\n",
     interest + " 1  Rs     1.10\r\n 2  Rs     1.21\r\n"},
    {"interest_wide_value", "interest_by_year", "100 99 3\n",
     interest + " 1  Rs 10000.00\r\n 2  Rs 1000000.00\r\n 3  Rs 100000000.00\r\n"},
    {"interest_stops_after_32767", "interest_by_year", "0 0 32767\n", zero_rows_to_32767()},
    // A fault flushes nothing: the rows already written to redirected output are lost.
    {"interest_overflow_year_1", "interest_by_year", "1e38 9 1\n", "", fault_overflow, 3},
    {"interest_overflow_year_19", "interest_by_year", "100 99 20\n", "", fault_overflow, 3},
    {"interest_denormal", "interest_by_year", "100 -0.5 200\n", "", fault_denormal, 3},
    {"interest_end_of_file", "interest_by_year", "100 0.1", interest},
    {"interest_ctrl_z", "interest_by_year", "100 0.1\x1a" " 3\n", interest},
    {"interest_not_a_number", "interest_by_year", "x 0.1 3\n", interest},

    // ---------------------------------------------------------------- two_digit_check
    {"check_99", "two_digit_check", "99\n", smaller},
    {"check_100", "two_digit_check", "100\r\n", larger},
    {"check_negative", "two_digit_check", "-12345\n", smaller},
    {"check_low_16_bits_100", "two_digit_check", "65636\n", larger},
    {"check_low_16_bits_negative", "two_digit_check", "32868\n", smaller},
    {"check_end_of_file", "two_digit_check", "", smaller},
    {"check_ctrl_z", "two_digit_check", "\x1a" "500\n", smaller},
    {"check_not_a_number", "two_digit_check", "abc\n", smaller},

    // ---------------------------------------------------------------- reciprocal_sum
    {"reciprocal_1", "reciprocal_sum", "1\n", sum("1.000000")},
    {"reciprocal_10", "reciprocal_sum", "10\n", sum("1.000000")},
    {"reciprocal_99", "reciprocal_sum", "99\n", sum("1.000001")},
    {"reciprocal_100", "reciprocal_sum", "100\r\n", sum("0.999999")},
    {"reciprocal_500", "reciprocal_sum", "500\n", sum("0.999994")},
    {"reciprocal_fraction", "reciprocal_sum", "2.5\n", sum("0.800000")},
    {"reciprocal_below_one", "reciprocal_sum", "0.5\n", sum("0.000000")},
    {"reciprocal_negative", "reciprocal_sum", "-3\n", sum("0.000000")},
    {"reciprocal_32767", "reciprocal_sum", "32767\n", sum("0.999970")},
    {"reciprocal_stops_after_32767", "reciprocal_sum", "40000\n", sum("0.818902")},
    {"reciprocal_zero", "reciprocal_sum", "0\n", "", fault_divide, 3},
    // With nothing read, n is 0 as well.
    {"reciprocal_end_of_file", "reciprocal_sum", "", "", fault_divide, 3},
    {"reciprocal_ctrl_z", "reciprocal_sum", "\x1a" "5\n", "", fault_divide, 3},
    {"reciprocal_not_a_number", "reciprocal_sum", "five\n", "", fault_divide, 3},
};

class Intro : public testing::TestWithParam<Case> {};
TEST_P(Intro, Dialogue) { dialogue::check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Programs, Intro, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// interest_by_year over 21763 years at 0.001144: every year's amount is rounded
// to float once, from the extended value. Rounded to double first, year 21762
// would print Rs 319792460333056.00 and year 21763 Rs 320158304305152.00.
TEST(IntroInterest, EachYearIsRoundedOnceFromTheExtendedValue)
{
    auto o = dialogue::run("interest_by_year", "5000 0.001144 21763\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    const std::string first = interest + " 1  Rs  5005.72\r\n 2  Rs  5011.45\r\n";
    const std::string last = "21762  Rs 319792493887488.00\r\n21763  Rs 320158337859584.00\r\n";
    ASSERT_GE(o.out.size(), first.size() + last.size());
    EXPECT_EQ(o.out.substr(0, first.size()), first);
    EXPECT_EQ(dialogue::visible(o.out.substr(o.out.size() - last.size())), dialogue::visible(last));
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 3 + 21763) << "one row a year";
}

}  // namespace
