// The decision programs: charges by slabs, a loan ceiling, the largest of three,
// a compound condition, a series stopped by a test and a loop made with goto.
#include <gtest/gtest.h>

#include <string>

#include "runner.hpp"

namespace {

using dialogue::Case;

// Each row of one table pairs a program and the text typed to it with the exact text it must
// print, and one parameterised test hands the rows to dialogue::check. Small builder functions
// hold the wording a program repeats, so a row shows just the values that change. The strings and
// builders carry no state between rows. They stand above the table because the table is filled at
// start-up, in order of definition, and already uses them.
const std::string fault_overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";

// electricity_bill: the prompt, then the charges of one customer.
std::string bill(const std::string& custnum, const std::string& charges)
{
    // Both values come in as text, so a row states what the program should print and not what was
    // typed: units 65736 keep their low 16 bits, 65736 - 65536 = 200, and the row expects
    // "100.00". Typed input is not echoed, so the prompt runs straight into the blank lines.
    return "Enter CUSTOMER NO. and UNITS consumed\r\n\r\n\r\nCustomer No: " + custnum + ": Charges = " + charges +
           "\r\n";
}

// loan_sanction: both prompts, then the four result lines.
std::string loans(const std::string& loan1, const std::string& loan2, const std::string& loan3,
                  const std::string& sancloan)
{
    // The neighbouring literals join before the first +, so that + already has a std::string on
    // its right. The sanctioned sum is passed apart from the request because the two can differ:
    // with 30000 pending and 40000 asked, the row expects 50000 - 30000 = 20000.
    return "Enter the values of previous two loans:\r\n\r\nEnter the value of new loan:\r\n\r\n\r\n"
           "Previous loans pending:\r\n" +
           loan1 + " " + loan2 + "\r\nLoan requested  = " + loan3 + "\r\nLoan sanctioned = " + sancloan + "\r\n";
}

std::string largest(const std::string& value)
{
    // Two blanks stand before the value. The caller gives the six decimals itself, because
    // rounding and the sign of zero are part of what the rows check.
    return "Enter three values\r\n\r\nLargest value is  " + value + "\r\n";
}

std::string boys(const std::string& count)
{
    // The limits are strict, which boys_none pins by typing 50 and 170 ten times and expecting 0.
    // In boys_mixed five of the ten pairs pass both tests; 40 170 fails on height alone.
    return "Enter weight and height for 10 boys\r\nNumber of boys with weight < 50 kgs\r\nand height > 170 cm = " +
           count + "\r\n";
}

std::string series(const std::string& terms, const std::string& sum)
{
    // The result follows the prompt on the same line because typed input is not echoed. The term
    // count includes the leading 1 and the term that ends the series: for x = 1 the nine terms run
    // from 1 to 1/8!, about 0.000025.
    return "Enter value of x:Terms = " + terms + " Sum = " + sum + "\r\n";
}

// square_roots_five: the heading, five handled values, the closing text.
std::string five(const std::string& lines) { return "Enter FIVE real values\r\n" + lines + "\r\nEnd of computation"; }
// The line end on both sides leaves a blank line between two results in a row. A tab and then a
// blank part the value from its root.
std::string root(const std::string& x, const std::string& y) { return "\r\n" + x + "\t " + y + "\r\n"; }
// Positions count from 1, so -9 typed third in five_mixed gives "Value - 3". Zero does not count
// as negative: the same row expects a root line for it.
std::string negative(int position) { return "\r\nValue - " + std::to_string(position) + " is negative\r\n"; }
// Builds both typed input, such as ten equal pairs for weight_height_count, and expected output,
// such as five equal root lines. With n at zero or below the loop does not run and the result is
// empty.
std::string times(int n, const std::string& s)
{
    std::string all;
    for (int k = 0; k < n; ++k) all += s;
    return all;
}

// The fields go by position: test name, program, typed input and expected output, then for a fault
// the error text and exit status. The bill rows sit on both sides of each change of rate: 200
// units cost 100.00, 201 cost 100.65, 401 cost 230.80 and 601 cost 391.00. The largest int follows
// the last rate: 390 + (32767 - 600) = 32557.00.
const Case cases[] = {
    // ---------------------------------------------------------------- electricity_bill
    {"bill_150", "electricity_bill", "7 150\n", bill("7", "75.00")},
    {"bill_200", "electricity_bill", "1 200\n", bill("1", "100.00")},
    {"bill_201", "electricity_bill", "1 201\n", bill("1", "100.65")},
    {"bill_300", "electricity_bill", "1 300\n", bill("1", "165.00")},
    {"bill_400", "electricity_bill", "1 400\n", bill("1", "230.00")},
    {"bill_401", "electricity_bill", "1 401\n", bill("1", "230.80")},
    {"bill_599", "electricity_bill", "1 599\n", bill("1", "389.20")},
    {"bill_600", "electricity_bill", "1 600\n", bill("1", "390.00")},
    {"bill_601", "electricity_bill", "1 601\n", bill("1", "391.00")},
    {"bill_700", "electricity_bill", "1 700\n", bill("1", "490.00")},
    {"bill_zero", "electricity_bill", "1 0\n", bill("1", "0.00")},
    {"bill_negative_units", "electricity_bill", "1 -10\n", bill("1", "-5.00")},
    {"bill_largest_int", "electricity_bill", "1 32767\n", bill("1", "32557.00")},
    {"bill_smallest_int", "electricity_bill", "1 -32768\n", bill("1", "-16384.00")},
    {"bill_units_low_16_bits", "electricity_bill", "1 65736\n", bill("1", "100.00")},
    {"bill_customer_negative", "electricity_bill", "-42\r\n300\r\n", bill("-42", "165.00")},
    {"bill_end_of_file", "electricity_bill", "9", bill("9", "0.00")},
    {"bill_not_a_number", "electricity_bill", "x 300\n", bill("0", "0.00")},

    // ---------------------------------------------------------------- loan_sanction
    {"loan_first_pending", "loan_sanction", "5 0\n100\n", loans("5", "0", "100", "0")},
    {"loan_first_pending_over_ceiling", "loan_sanction", "1 60000 70000\n", loans("1", "60000", "70000", "0")},
    {"loan_in_full", "loan_sanction", "0 200\n300\n", loans("0", "200", "300", "300")},
    {"loan_first_negative", "loan_sanction", "-3 200 300\n", loans("-3", "200", "300", "300")},
    {"loan_at_ceiling", "loan_sanction", "0 0 50000\n", loans("0", "0", "50000", "50000")},
    {"loan_just_above_ceiling", "loan_sanction", "0 50000 1\n", loans("0", "50000", "1", "0")},
    {"loan_ceiling_less_second", "loan_sanction", "0 30000 40000\n", loans("0", "30000", "40000", "20000")},
    {"loan_second_above_ceiling", "loan_sanction", "0 60000 10\n", loans("0", "60000", "10", "-10000")},
    {"loan_negative_request", "loan_sanction", "0 100 -500\n", loans("0", "100", "-500", "-500")},
    {"loan_sum_wraps_negative", "loan_sanction", "0 2147483647 1\n",
     loans("0", "2147483647", "1", "1")},
    {"loan_sum_wraps_positive", "loan_sanction", "0 -2147483648 -1\n",
     loans("0", "-2147483648", "-1", "-2147433648")},
    {"loan_low_32_bits", "loan_sanction", "4294967296 4294967297 3\n", loans("0", "1", "3", "3")},
    {"loan_end_of_file", "loan_sanction", "0 100", loans("0", "100", "0", "0")},
    {"loan_not_a_number", "loan_sanction", "0 x 7\n", loans("0", "0", "0", "0")},

    // ---------------------------------------------------------------- largest_of_three
    {"largest_third", "largest_of_three", "1 2 3\n", largest("3.000000")},
    {"largest_first", "largest_of_three", "3 2 1\n", largest("3.000000")},
    {"largest_second", "largest_of_three", "2 3 1\n", largest("3.000000")},
    {"largest_negative", "largest_of_three", "-1 -2 -3\n", largest("-1.000000")},
    {"largest_all_equal", "largest_of_three", "5 5 5\n", largest("5.000000")},
    {"largest_first_two_equal", "largest_of_three", "7 7 1\n", largest("7.000000")},
    {"largest_first_and_last_equal", "largest_of_three", "7 1 7\n", largest("7.000000")},
    // Signed zeros are equal but print apart, so they show which variable a tie prints.
    {"largest_all_equal_prints_b", "largest_of_three", "0 -0 0\n", largest("-0.000000")},
    {"largest_a_equals_b_prints_b", "largest_of_three", "0 -0 -1\n", largest("-0.000000")},
    {"largest_a_equals_c_prints_c", "largest_of_three", "0 -1 -0\n", largest("-0.000000")},
    {"largest_c_equals_b_prints_b", "largest_of_three", "-1 -0 0\n", largest("-0.000000")},
    {"largest_held_as_float", "largest_of_three", "123.456789 1 2\n", largest("123.456787")},
    {"largest_one_tenth", "largest_of_three", "0.1\n-1\n-2\n", largest("0.100000")},
    {"largest_end_of_file", "largest_of_three", "-4 -5", largest("0.000000")},

    // ---------------------------------------------------------------- weight_height_count
    {"boys_mixed", "weight_height_count",
     "49.9 170.1 50 180 40 170 49 171 60 200\n30 171.5 49.99 170.01 1 1 45 175 50.1 171\n", boys("5")},
    {"boys_all", "weight_height_count", times(10, "49 171\n"), boys("10")},
    {"boys_none", "weight_height_count", times(10, "50 170\n"), boys("0")},
    // A rejected entry stops every later read: the held pair is tested again on each pass.
    {"boys_held_pair_counted_again", "weight_height_count", "49 171 x\n", boys("10")},
    {"boys_held_pair_not_counted", "weight_height_count", "49 171 60 180\n", boys("1")},
    {"boys_end_of_file", "weight_height_count", "", boys("0")},

    // ---------------------------------------------------------------- exponential_series
    {"series_1", "exponential_series", "1\n", series("9", "2.718279")},
    {"series_half", "exponential_series", "0.5\n", series("7", "1.648720")},
    {"series_2", "exponential_series", "2\n", series("12", "7.389047")},
    {"series_3", "exponential_series", "3\n", series("15", "20.085526")},
    {"series_0", "exponential_series", "0\n", series("2", "1.000000")},
    {"series_minus_1", "exponential_series", "-1\n", series("2", "0.000000")},
    {"series_minus_half", "exponential_series", "-0.5\n", series("2", "0.500000")},
    {"series_bound_as_float", "exponential_series", "0.0001\n", series("2", "1.000100")},
    {"series_34", "exponential_series", "34\n", series("100", "583461710594048.000000")},
    {"series_35", "exponential_series", "35\n", series("101", "1586013713465344.000000")},
    {"series_largest", "exponential_series", "88.83888\n",
     series("101", "340281880143107976000000000000000000000.000000")},
    // A fault flushes nothing: the prompt written to redirected output is lost.
    {"series_overflow", "exponential_series", "88.83889\n", "", fault_overflow, 3},
    {"series_overflow_early", "exponential_series", "1000\n", "", fault_overflow, 3},
    {"series_end_of_file", "exponential_series", "", series("2", "1.000000")},

    // ---------------------------------------------------------------- square_roots_five
    {"five_mixed", "square_roots_five", "4 2 -9 0 1\n",
     five(root("4.000000", "2.000000") + root("2.000000", "1.414214") + negative(3) +
          root("0.000000", "0.000000") + root("1.000000", "1.000000"))},
    {"five_negative", "square_roots_five", "-1\n-2\n-3\n-4\n-5\n",
     five(negative(1) + negative(2) + negative(3) + negative(4) + negative(5))},
    {"five_only_five_read", "square_roots_five", "1 4 9 16 25 -36\n",
     five(root("1.000000", "1.000000") + root("4.000000", "2.000000") + root("9.000000", "3.000000") +
          root("16.000000", "4.000000") + root("25.000000", "5.000000"))},
    // A rejected entry stops every later read: the last value is handled again.
    {"five_held_value", "square_roots_five", "2 x 5\n", five(times(5, root("2.000000", "1.414214")))},
    {"five_held_negative", "square_roots_five", "4 -2 x\n",
     five(root("4.000000", "2.000000") + negative(2) + negative(3) + negative(4) + negative(5))},
    {"five_end_of_file", "square_roots_five", "", five(times(5, root("0.000000", "0.000000")))},
};

// The fixture adds nothing of its own; it brings in GetParam(), which yields the row under test.
class Decisions : public testing::TestWithParam<Case> {};
TEST_P(Decisions, Dialogue) { dialogue::check(GetParam()); }
// The row's name becomes the end of the test name, as in Programs/Decisions.Dialogue/bill_150.
// Names must therefore be unique within the table and use just letters, digits and underscores, or
// GoogleTest refuses them.
INSTANTIATE_TEST_SUITE_P(Programs, Decisions, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
