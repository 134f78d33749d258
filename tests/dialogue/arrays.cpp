// The array programs: a frequency table, a popularity table, row and column totals, a product table.
#include <gtest/gtest.h>

#include "runner.hpp"

namespace {

using dialogue::Case;

// `text` written `n` times.
std::string times(const std::string& text, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

const std::string marks_head = "\r\n GROUP     RANGE     FREQUENCY\r\n\r\n";

const std::string cars_intro =
    "For each person, enter the city code \r\n"
    "followed by the car code.\r\n"
    "Enter the letter X to indicate end.\r\n";
const std::string cars_head =
    "\r\n\r\n"
    "              POPULARITY  TABLE\r\n\r\n"
    "-------------------------------------------\r\n"
    "City     Ambassador  Fiat  Dolphin  Maruti \r\n"
    "-------------------------------------------\r\n";
const std::string cars_foot = "-------------------------------------------\r\n";

const std::string sales_intro = "Input data\r\nEnter values, one at a time, row-wise\r\n\r\n";

const Case cases[] = {
    // 9.4 and -3 and -10.4 round into the first group, 9.5 into the second,
    // 99.4 into the tenth, 99.5 and 104 into the last.
    {"marks_rounding_bounds", "marks_frequency", "9.4 9.5\n99.4\n99.5 104 -3 -10.4\n" + times("55\n", 43),
     marks_head +
         "   1      0 to   9       3\r\n"
         "   2     10 to  19       1\r\n"
         "   3     20 to  29       0\r\n"
         "   4     30 to  39       0\r\n"
         "   5     40 to  49       0\r\n"
         "   6     50 to  59       43\r\n"
         "   7     60 to  69       0\r\n"
         "   8     70 to  79       0\r\n"
         "   9     80 to  89       0\r\n"
         "  10     90 to  99       1\r\n"
         "  11    100 to 100       2\r\n"},
    {"marks_all_100", "marks_frequency", times("100 ", 50) + "\n",
     marks_head +
         "   1      0 to   9       0\r\n"
         "   2     10 to  19       0\r\n"
         "   3     20 to  29       0\r\n"
         "   4     30 to  39       0\r\n"
         "   5     40 to  49       0\r\n"
         "   6     50 to  59       0\r\n"
         "   7     60 to  69       0\r\n"
         "   8     70 to  79       0\r\n"
         "   9     80 to  89       0\r\n"
         "  10     90 to  99       0\r\n"
         "  11    100 to 100       50\r\n"},
    // -10.5, 109.5 and 40000 have no group and are not counted; 65586 keeps
    // only its low 16 bits as an int, 50, and counts there.
    {"marks_without_a_group", "marks_frequency", "-10.5 109.5 40000 65586\n" + times("0\n", 46),
     marks_head +
         "   1      0 to   9       46\r\n"
         "   2     10 to  19       0\r\n"
         "   3     20 to  29       0\r\n"
         "   4     30 to  39       0\r\n"
         "   5     40 to  49       0\r\n"
         "   6     50 to  59       1\r\n"
         "   7     60 to  69       0\r\n"
         "   8     70 to  79       0\r\n"
         "   9     80 to  89       0\r\n"
         "  10     90 to  99       0\r\n"
         "  11    100 to 100       0\r\n"},
    // After a rejected entry nothing more is read: the marks still to come are 0.
    {"marks_rejected_entry", "marks_frequency", "100 abc 100\n",
     marks_head +
         "   1      0 to   9       49\r\n"
         "   2     10 to  19       0\r\n"
         "   3     20 to  29       0\r\n"
         "   4     30 to  39       0\r\n"
         "   5     40 to  49       0\r\n"
         "   6     50 to  59       0\r\n"
         "   7     60 to  69       0\r\n"
         "   8     70 to  79       0\r\n"
         "   9     80 to  89       0\r\n"
         "  10     90 to  99       0\r\n"
         "  11    100 to 100       1\r\n"},
    {"marks_too_large_for_an_integer", "marks_frequency", "50 1e20\n" + times("50\n", 48), "",
     "Floating point error: Domain.\r\nAbnormal program termination\r\n", 3},

    {"cars_x_first", "car_popularity", "X\n",
     cars_intro + cars_head +
         "Bombay          0      0      0      0\r\n"
         "Calcutta        0      0      0      0\r\n"
         "Delhi           0      0      0      0\r\n"
         "Madras          0      0      0      0\r\n" +
         cars_foot},
    // Each line takes two passes: its code and car, then its newline as a code.
    {"cars_one_person_a_line", "car_popularity", "B 1\nB 1\nD 3\nM 4\nX\n",
     cars_intro + cars_head +
         "Bombay          2      0      0      0\r\n"
         "Calcutta        0      0      0      0\r\n"
         "Delhi           0      0      1      0\r\n"
         "Madras          0      0      0      1\r\n" +
         cars_foot},
    // B1 without a blank; C and its car on two lines; lower-case b and x are no codes.
    {"cars_layouts_and_lower_case", "car_popularity", "B1\nC\n2\nb 3\nx 4\nM 3\nX\nD 1\n",
     cars_intro + cars_head +
         "Bombay          1      0      0      0\r\n"
         "Calcutta        0      1      0      0\r\n"
         "Delhi           0      0      0      0\r\n"
         "Madras          0      0      1      0\r\n" +
         cars_foot},
    // 99 passes take 50 persons typed a line each; the 51st is not read.
    {"cars_fifty_persons", "car_popularity", times("D 2\n", 50) + "M 1\nX\n",
     cars_intro + cars_head +
         "Bombay          0      0      0      0\r\n"
         "Calcutta        0      0      0      0\r\n"
         "Delhi           0     50      0      0\r\n"
         "Madras          0      0      0      0\r\n" +
         cars_foot},
    {"cars_number_out_of_range", "car_popularity", "B 0\nB 5\nC 9\nM -1\nD 32767\nD -32768\nB 4\nX\n",
     cars_intro + cars_head +
         "Bombay          0      0      0      1\r\n"
         "Calcutta        0      0      0      0\r\n"
         "Delhi           0      0      0      0\r\n"
         "Madras          0      0      0      0\r\n" +
         cars_foot},
    // The input ends without an X, and without a newline after the last car:
    // the passes left count nothing more.
    {"cars_input_ends", "car_popularity", "C 3\nD 1",
     cars_intro + cars_head +
         "Bombay          0      0      0      0\r\n"
         "Calcutta        0      0      1      0\r\n"
         "Delhi           1      0      0      0\r\n"
         "Madras          0      0      0      0\r\n" +
         cars_foot},
    // Ctrl-Z at the start of a line: the passes left find nothing and count nothing.
    {"cars_ctrl_z_at_line_start", "car_popularity", "B 2\nC 4\n\x1a" "D 1\nX\n",
     cars_intro + cars_head +
         "Bombay          0      1      0      0\r\n"
         "Calcutta        0      0      0      1\r\n"
         "Delhi           0      0      0      0\r\n"
         "Madras          0      0      0      0\r\n" +
         cars_foot},
    // A city with no car after it counts nothing, not the car before.
    {"cars_city_without_car", "car_popularity", "M 2\nBB 1\nM\x1a",
     cars_intro + cars_head +
         "Bombay          1      0      0      0\r\n"
         "Calcutta        0      0      0      0\r\n"
         "Delhi           0      0      0      0\r\n"
         "Madras          0      1      0      0\r\n" +
         cars_foot},

    {"sales_one_to_twelve", "sales_totals", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
     sales_intro +
         "\r\n GIRLS TOTALS\r\n\r\n"
         "Salesgirl[1] = 6\r\nSalesgirl[2] = 15\r\nSalesgirl[3] = 24\r\nSalesgirl[4] = 33\r\n"
         "\r\n ITEM  TOTALS\r\n\r\n"
         "Item[1] = 22\r\nItem[2] = 26\r\nItem[3] = 30\r\n"
         "\r\nGrand Total = 78\r\n"},
    {"sales_all_zero", "sales_totals", "0 0 0 0 0 0 0 0 0 0 0 0\n",
     sales_intro +
         "\r\n GIRLS TOTALS\r\n\r\n"
         "Salesgirl[1] = 0\r\nSalesgirl[2] = 0\r\nSalesgirl[3] = 0\r\nSalesgirl[4] = 0\r\n"
         "\r\n ITEM  TOTALS\r\n\r\n"
         "Item[1] = 0\r\nItem[2] = 0\r\nItem[3] = 0\r\n"
         "\r\nGrand Total = 0\r\n"},
    // Negative values add as they are, and the int sums wrap at 16 bits.
    {"sales_negative_and_wrapping", "sales_totals", "32767 1 0 -5 -6\n-7 0 0 0 10 20 30\n",
     sales_intro +
         "\r\n GIRLS TOTALS\r\n\r\n"
         "Salesgirl[1] = -32768\r\nSalesgirl[2] = -18\r\nSalesgirl[3] = 0\r\nSalesgirl[4] = 60\r\n"
         "\r\n ITEM  TOTALS\r\n\r\n"
         "Item[1] = -32764\r\nItem[2] = 15\r\nItem[3] = 23\r\n"
         "\r\nGrand Total = -32726\r\n"},
    // After a rejected entry nothing more is read: the sales still to come are 0.
    {"sales_rejected_entry", "sales_totals", "1 2 x 4\n",
     sales_intro +
         "\r\n GIRLS TOTALS\r\n\r\n"
         "Salesgirl[1] = 3\r\nSalesgirl[2] = 0\r\nSalesgirl[3] = 0\r\nSalesgirl[4] = 0\r\n"
         "\r\n ITEM  TOTALS\r\n\r\n"
         "Item[1] = 1\r\nItem[2] = 2\r\nItem[3] = 0\r\n"
         "\r\nGrand Total = 3\r\n"},

    {"multiplication_table", "multiplication_table_5x5", "",
     "   MULTIPLICATION TABLE\r\n"
     "\r\n"
     "       1   2   3   4   5\r\n"
     "-------------------------\r\n"
     " 1 |   1   2   3   4   5\r\n"
     " 2 |   2   4   6   8  10\r\n"
     " 3 |   3   6   9  12  15\r\n"
     " 4 |   4   8  12  16  20\r\n"
     " 5 |   5  10  15  20  25\r\n"},
};

class Arrays : public testing::TestWithParam<Case> {};
TEST_P(Arrays, Dialogue) { dialogue::check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Programs, Arrays, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
