// The function programs: compound interest, standard deviation, a power, a sort, scope and storage class.
#include <gtest/gtest.h>

#include "runner.hpp"

namespace {

using dialogue::Case;

// A ruled line: `n` times `ch`, then a line end.
std::string rule(char ch, int n = 52) { return std::string(n, ch) + "\r\n"; }

// A floating-point fault: nothing of the buffered standard output reaches the pipe.
std::string fault(const std::string& kind)
{
    return "Floating point error: " + kind + ".\r\nAbnormal program termination\r\n";
}

const std::string value_prompt = "Enter principal amount, interest rate, and period\r\n";
const std::string print_prompt = "Enter principal amount, interest rate, and period \r\n";

// compound_interest_value: its whole dialogue around one result row.
std::string value_run(const std::string& row)
{
    return value_prompt + rule('*') + "\r\n" + row + "\r\n\r\n" + rule('=');
}

// compound_interest_print: its whole dialogue around one result row.
std::string print_run(const std::string& row) { return print_prompt + rule('Z') + row + "\r\n" + rule('C'); }

std::string deviation(const std::string& result) { return "Enter 5 float values\r\nStd.deviation is " + result + "\r\n"; }

std::string power(const std::string& line) { return "Enter x,y:" + line + "\r\n"; }

const Case cases[] = {
    // compound_interest_value: the amount is truncated toward zero to a 16-bit int.
    {"value_ten_per_cent_three_years", "compound_interest_value", "100 0.1 3\n",
     value_run("100.000000\t0.100000\t3\t133.000000")},
    {"value_period_zero", "compound_interest_value", "99.99\n0.1\n0\n", value_run("99.989998\t0.100000\t0\t99.000000")},
    {"value_negative_period", "compound_interest_value", "5 0.1 -3\n", value_run("5.000000\t0.100000\t-3\t5.000000")},
    {"value_truncates_positive", "compound_interest_value", "99.99 0 1\n", value_run("99.989998\t0.000000\t1\t99.000000")},
    {"value_truncates_toward_zero", "compound_interest_value", "-99.99 0 1\n",
     value_run("-99.989998\t0.000000\t1\t-99.000000")},
    {"value_keeps_low_16_bits", "compound_interest_value", "100 1 9\n", value_run("100.000000\t1.000000\t9\t-14336.000000")},
    {"value_largest_period_ends", "compound_interest_value", "5 0 32767\n", value_run("5.000000\t0.000000\t32767\t5.000000")},
    {"value_no_input", "compound_interest_value", "", value_run("0.000000\t0.000000\t0\t0.000000")},
    {"value_store_overflows", "compound_interest_value", "1 1 200\n", "", fault("Overflow"), 3},
    {"value_too_large_for_an_integer", "compound_interest_value", "1 1 70\n", "", fault("Domain"), 3},
    {"value_denormal_amount", "compound_interest_value", "1 -0.5 127\n", "", fault("Denormal"), 3},
    {"value_smallest_normal_amount", "compound_interest_value", "1 -0.5 126\n",
     value_run("1.000000\t-0.500000\t126\t0.000000")},

    // compound_interest_print: the float amount itself is printed.
    {"print_ten_per_cent_three_years", "compound_interest_print", "100 0.1 3\n",
     print_run("100.000000\t0.100000\t3\t133.100006")},
    {"print_period_zero", "compound_interest_print", "99.99 0.1 0\n", print_run("99.989998\t0.100000\t0\t99.989998")},
    {"print_no_16_bit_cut", "compound_interest_print", "100 1 9\n", print_run("100.000000\t1.000000\t9\t51200.000000")},
    {"print_two_to_the_seventy", "compound_interest_print", "1 1 70\n",
     print_run("1.000000\t1.000000\t70\t1180591620717411300000.000000")},
    {"print_largest_period_ends", "compound_interest_print", "5 0 32767\n",
     print_run("5.000000\t0.000000\t32767\t5.000000")},
    {"print_store_overflows", "compound_interest_print", "1 1 200\n", "", fault("Overflow"), 3},
    {"print_denormal_amount", "compound_interest_print", "1 -0.5 127\n", "", fault("Denormal"), 3},
    {"print_smallest_normal_amount", "compound_interest_print", "1 -0.5 126\n",
     print_run("1.000000\t-0.500000\t126\t0.000000")},

    // standard_deviation: the population deviation, through float sums and an unrounded mean.
    {"deviation_one_to_five", "standard_deviation", "1 2 3 4 5\n", deviation("1.414214")},
    {"deviation_tens", "standard_deviation", "10\n20\n30\n40\n50\n", deviation("14.142136")},
    {"deviation_negative", "standard_deviation", "-1 -2 -3 -4 -5\n", deviation("1.414214")},
    {"deviation_equal_values", "standard_deviation", "7 7 7 7 7\n", deviation("0.000000")},
    {"deviation_float_sums", "standard_deviation", "0 0 0 0 999\n", deviation("399.600003")},
    {"deviation_unread_values_are_zero", "standard_deviation", "1 2 x\n", deviation("0.800000")},
    {"deviation_sum_overflows", "standard_deviation", "3e38 3e38 0 0 0\n", "", fault("Overflow"), 3},
    {"deviation_square_overflows", "standard_deviation", "1e20 0 0 0 0\n", "", fault("Overflow"), 3},
    {"deviation_denormal_sum", "standard_deviation", "0 0 0 0 1e-19\n", "", fault("Denormal"), 3},

    // integer_power: repeated multiplication, or division for a negative exponent.
    {"power_positive", "integer_power", "2 5\n", power("2 to power 5 is 32.000000")},
    {"power_negative_base", "integer_power", "-3 3\n", power("-3 to power 3 is -27.000000")},
    {"power_of_zero", "integer_power", "0 5\n", power("0 to power 5 is 0.000000")},
    {"power_zero_exponent", "integer_power", "7 0\n", power("7 to power 0 is 1.000000")},
    {"power_zero_to_zero", "integer_power", "0 0\n", power("0 to power 0 is 1.000000")},
    {"power_negative_exponent", "integer_power", "2 -2\n", power("2 to power -2 is 0.250000")},
    {"power_third_squared", "integer_power", "3 -2\n", power("3 to power -2 is 0.111111")},
    {"power_negative_both", "integer_power", "-2 -3\n", power("-2 to power -3 is -0.125000")},
    {"power_one_smallest_exponent", "integer_power", "1 -32768\n", power("1 to power -32768 is 1.000000")},
    {"power_minus_one_smallest_exponent", "integer_power", "-1 -32768\n", power("-1 to power -32768 is 1.000000")},
    {"power_tiny_but_normal", "integer_power", "10 -307\n", power("10 to power -307 is 0.000000")},
    {"power_divides_by_zero", "integer_power", "0 -1\n", "", fault("Divide by 0"), 3},
    {"power_overflows", "integer_power", "10 309\n", "", fault("Overflow"), 3},
    {"power_denormal", "integer_power", "10 -308\n", "", fault("Denormal"), 3},

    {"sort_marks", "sort_marks", "",
     "Marks before sorting\r\n40 90 73 81 35 \r\n\r\nMarks after sorting\r\n35  40  73  81  90  \r\n"},

    // Scope and storage class.
    {"global_hidden_by_local", "global_local_scope", "", "x = 10\r\nx = 20\r\nx = 1\r\nx = 30\r\n"},
    {"nested_locals", "nested_local_scope", "", "10\r\n100\r\n1000\r\n"},
    {"static_counter", "static_local_counter", "", "x = 1\r\nx = 2\r\nx = 3\r\n"},
};

class Functions : public testing::TestWithParam<Case> {};
TEST_P(Functions, Dialogue) { dialogue::check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Programs, Functions, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
