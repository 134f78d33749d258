// The loop programs: input loops ended by a value, a geometric series, ruled
// tables and mark totals with their divisions.
#include <gtest/gtest.h>

#include <string>

#include "runner.hpp"

namespace {

using dialogue::Case;

const std::string fault_overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";
const std::string fault_domain = "Floating point error: Domain.\r\nAbnormal program termination\r\n";

std::string times(int n, const std::string& s)
{
    std::string all;
    for (int k = 0; k < n; ++k) all += s;
    return all;
}

// square_roots_until_stop: one pass per entry, then both counts.
const std::string stop_head = "Enter 9999 to STOP\r\n";
const std::string prompt = "Enter a number : ";
std::string root(const std::string& number, const std::string& sqroot)
{
    return prompt + "Number      = " + number + "\r\nSquare root = " + sqroot + "\r\n\r\n";
}
const std::string negative = prompt + "Number is negative\r\n\r\n";
std::string done(int count, int negatives)
{
    return "Number of items done = " + std::to_string(count) + "\r\n\r\n\r\nNegative items       = " +
           std::to_string(negatives) + "\r\nEND OF DATA\r\n";
}

// The squares of 1 to 101, one a line, and the pass each of them gets.
std::string squares()
{
    std::string s;
    for (int k = 1; k <= 101; ++k) s += std::to_string(k * k) + "\n";
    return s;
}
std::string square_roots()
{
    std::string s;
    for (int k = 1; k <= 101; ++k) s += root(std::to_string(k * k) + ".000000", std::to_string(k) + ".000000");
    return s;
}

// average_until_negative: the heading, then count, sum and average.
const std::string average_head = "This program computes the average of a set of numbers\r\n"
                                 "Enter values one after another\r\nEnter a NEGATIVE number at the end.\r\n\r\n";
std::string report(const std::string& count, const std::string& sum, const std::string& average)
{
    return average_head + "\r\nNumber of values = " + count + "\r\nSum              = " + sum +
           "\r\nAverage          = " + average + "\r\n";
}

// geometric_series: the sum with its number of terms, or the two lines saying 100 were not enough.
const std::string geometric_head = "Input value of x : ";
std::string reached(const std::string& sum, const std::string& terms)
{
    return geometric_head + "\r\nEXIT FROM LOOP\r\nSum = " + sum + ";  No.of terms = " + terms + "\r\n";
}
const std::string not_reached =
    geometric_head + "\r\nFINAL VALUE OF N IS NOT SUFFICIENT\r\nTO ACHIEVE DESIRED ACCURACY\r\n";

const std::string multiplication_table =
    "          MULTIPLICATION TABLE           \r\n"
    "-----------------------------------------\r\n"
    "   1   2   3   4   5   6   7   8   9  10\r\n"
    "   2   4   6   8  10  12  14  16  18  20\r\n"
    "   3   6   9  12  15  18  21  24  27  30\r\n"
    "   4   8  12  16  20  24  28  32  36  40\r\n"
    "   5  10  15  20  25  30  35  40  45  50\r\n"
    "   6  12  18  24  30  36  42  48  54  60\r\n"
    "   7  14  21  28  35  42  49  56  63  70\r\n"
    "   8  16  24  32  40  48  56  64  72  80\r\n"
    "   9  18  27  36  45  54  63  72  81  90\r\n"
    "  10  20  30  40  50  60  70  80  90 100\r\n"
    "  11  22  33  44  55  66  77  88  99 110\r\n"
    "  12  24  36  48  60  72  84  96 108 120\r\n"
    "-----------------------------------------\r\n";

const std::string powers_table =
    "------------------------------------------\r\n"
    " 2 to power n       n       2 to power -n\r\n"
    "------------------------------------------\r\n"
    "         1          0       1.000000000000\r\n"
    "         2          1       0.500000000000\r\n"
    "         4          2       0.250000000000\r\n"
    "         8          3       0.125000000000\r\n"
    "        16          4       0.062500000000\r\n"
    "        32          5       0.031250000000\r\n"
    "        64          6       0.015625000000\r\n"
    "       128          7       0.007812500000\r\n"
    "       256          8       0.003906250000\r\n"
    "       512          9       0.001953125000\r\n"
    "      1024         10       0.000976562500\r\n"
    "      2048         11       0.000488281250\r\n"
    "      4096         12       0.000244140625\r\n"
    "      8192         13       0.000122070312\r\n"
    "     16384         14       0.000061035156\r\n"
    "     32768         15       0.000030517578\r\n"
    "     65536         16       0.000015258789\r\n"
    "    131072         17       0.000007629395\r\n"
    "    262144         18       0.000003814697\r\n"
    "    524288         19       0.000001907349\r\n"
    "   1048576         20       0.000000953674\r\n"
    "------------------------------------------\r\n";

// marks_division: the opening lines, then one block per student.
const std::string marks_head = "Enter number of students and subjects\r\n\r\n";
const std::string first = "( First Division )";
const std::string second = "( Second Division )";
const std::string fail = "( ***  F A I L  *** )";
std::string student(const std::string& m, const std::string& roll_number, const std::string& total,
                    const std::string& division)
{
    return "Enter roll_number : \r\nEnter marks of " + m + " subjects for ROLL NO " + roll_number +
           "\r\nTOTAL MARKS = " + total + " " + division + "\r\n\r\n";
}

const Case cases[] = {
    // ---------------------------------------------------------------- square_roots_until_stop
    {"stop_first", "square_roots_until_stop", "9999\n", stop_head + prompt + done(0, 0)},
    {"stop_as_real", "square_roots_until_stop", "9999.0\n", stop_head + prompt + done(0, 0)},
    {"stop_16", "square_roots_until_stop", "16\n9999\n",
     stop_head + root("16.000000", "4.000000") + prompt + done(1, 0)},
    {"stop_near_values", "square_roots_until_stop", "9998.5\n-9999\n9999\n",
     stop_head + root("9998.500000", "99.992500") + negative + prompt + done(1, 1)},
    {"stop_zero_counted", "square_roots_until_stop", "0\n9999\n",
     stop_head + root("0.000000", "0.000000") + prompt + done(1, 0)},
    {"stop_negative_skipped", "square_roots_until_stop", "-4\n9\n9999\n",
     stop_head + negative + root("9.000000", "3.000000") + prompt + done(1, 1)},
    {"stop_one_line", "square_roots_until_stop", "2 -1 -2 9999\n",
     stop_head + root("2.000000", "1.414214") + negative + negative + prompt + done(1, 2)},
    // The 101st root ends the loop: the -1 after it is never asked for.
    {"stop_bound_101", "square_roots_until_stop", squares() + "-1\n", stop_head + square_roots() + done(101, 0)},
    // A failed read keeps a non-negative value: it is printed again up to the bound.
    {"stop_held_value", "square_roots_until_stop", "4 x\n",
     stop_head + times(101, root("4.000000", "2.000000")) + done(101, 0)},
    {"stop_end_of_file", "square_roots_until_stop", "",
     stop_head + times(101, root("0.000000", "0.000000")) + done(101, 0)},
    // A failed read while a negative value is held ends the loop.
    {"stop_held_negative", "square_roots_until_stop", "-4 x\n", stop_head + negative + prompt + done(0, 1)},
    {"stop_negative_then_end", "square_roots_until_stop", "3\n-4\n",
     stop_head + root("3.000000", "1.732051") + negative + prompt + done(1, 1)},
    {"stop_negative_then_ctrl_z", "square_roots_until_stop", "-4\n\x1a" "9999\n",
     stop_head + negative + prompt + done(0, 1)},

    // ---------------------------------------------------------------- average_until_negative
    {"average_three", "average_until_negative", "2\n4\n9\n-1\n", report("3", "15.000000", "5.000000")},
    {"average_zeros", "average_until_negative", "0 0 -1\n", report("2", "0.000000", "0.000000")},
    {"average_fractions", "average_until_negative", "0.5 0.25\n1.75 -0.001\n", report("3", "2.500000", "0.833333")},
    // The 1000th value ends the loop: the 500 after it is never read.
    {"average_bound_1000", "average_until_negative", times(1000, "1\n") + "500\n-1\n",
     report("1000", "1000.000000", "1.000000")},
    // A failed read keeps the last value: it is added again up to the bound.
    {"average_held_value", "average_until_negative", "5 x\n", report("1000", "5000.000000", "5.000000")},
    {"average_held_tenth", "average_until_negative", "0.1\x1a", report("1000", "99.999046", "0.099999")},
    {"average_end_of_file", "average_until_negative", "", report("1000", "0.000000", "0.000000")},
    // A fault flushes nothing: the heading written to redirected output is lost.
    {"average_no_values", "average_until_negative", "-1\n", "", fault_domain, 3},
    {"average_sum_overflow", "average_until_negative", "2e38 2e38 -1\n", "", fault_overflow, 3},

    // ---------------------------------------------------------------- geometric_series
    {"geometric_half", "geometric_series", "0.5\n", reached("1.999939", "15")},
    {"geometric_quarter", "geometric_series", "0.25\n", reached("1.333313", "8")},
    {"geometric_zero", "geometric_series", "0\n", reached("1.000000", "2")},
    {"geometric_minus_half", "geometric_series", "-0.5\n", reached("0.500000", "2")},
    {"geometric_bound_itself", "geometric_series", "0.0001\n", reached("1.000100", "2")},
    {"geometric_slow", "geometric_series", "0.91\n", reached("11.110139", "99")},
    {"geometric_1", "geometric_series", "1\n", not_reached},
    {"geometric_2", "geometric_series", "2\n", not_reached},
    {"geometric_just_below_one", "geometric_series", "0.92\n", not_reached},
    {"geometric_largest", "geometric_series", "2.42\n", not_reached},
    {"geometric_overflow", "geometric_series", "2.43\n", "", fault_overflow, 3},
    {"geometric_overflow_3", "geometric_series", "3\n", "", fault_overflow, 3},
    {"geometric_end_of_file", "geometric_series", "", reached("1.000000", "2")},

    // ---------------------------------------------------------------- ruled tables
    {"multiplication_table", "multiplication_table_12x10", "", multiplication_table},
    {"powers_of_two", "powers_of_two", "", powers_table},

    // ---------------------------------------------------------------- marks_division
    {"marks_two_students", "marks_division", "2 3\n11\n100 150 120\n12\n80\n90\n60\n",
     marks_head + student("3", "11", "370", first) + student("3", "12", "230", fail)},
    {"marks_thresholds", "marks_division", "4 1\n1 360\n2 359\n3 240\n4 239\n",
     marks_head + student("1", "1", "360", first) + student("1", "2", "359", second) +
         student("1", "3", "240", second) + student("1", "4", "239", fail)},
    {"marks_no_students", "marks_division", "0 3\n", marks_head},
    {"marks_negative_students", "marks_division", "-1 3\n", marks_head},
    {"marks_no_subjects", "marks_division", "1 0\n5\n", marks_head + student("0", "5", "0", fail)},
    {"marks_negative_subjects", "marks_division", "1 -2\n5\n", marks_head + student("-2", "5", "0", fail)},
    {"marks_negative_mark", "marks_division", "1 2\n9\n-10 300\n", marks_head + student("2", "9", "290", second)},
    {"marks_total_wraps", "marks_division", "1 2\n9\n32767 1\n", marks_head + student("2", "9", "-32768", fail)},
    // A failed read keeps the mark held before: it is added again.
    {"marks_held_mark", "marks_division", "1 3\n5\n100 x\n", marks_head + student("3", "5", "300", second)},
    {"marks_end_of_input", "marks_division", "2 2\n7\n200\n",
     marks_head + student("2", "7", "400", first) + student("2", "7", "400", first)},
    {"marks_end_of_file", "marks_division", "", marks_head},
    // The loops stop at the largest int instead of wrapping to -32768 and going on.
    {"marks_subjects_32767", "marks_division", "1 32767\n5\n", marks_head + student("32767", "5", "0", fail)},
    {"marks_students_32767", "marks_division", "32767 0\n", marks_head + times(32767, student("0", "0", "0", fail))},
};

class Loops : public testing::TestWithParam<Case> {};
TEST_P(Loops, Dialogue) { dialogue::check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Programs, Loops, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
