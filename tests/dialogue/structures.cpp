// The structure programs: a record to and from functions, a record copy, totals over arrays of records.
#include <gtest/gtest.h>

#include "runner.hpp"

namespace {

using dialogue::Case;

// struct_update_item: its whole dialogue for the updated price, quantity and value.
std::string updated(const std::string& price, const std::string& quantity, const std::string& value)
{
    // Joins the three values into the text exactly as given, so each argument must already look as
    // the program prints it: six decimals for the reals, none for the quantity. Lines end in \r\n,
    // so a lone \n here would not match.
    return "\r\nInput increment values:   price increment and quantity increment\r\n"
           "Updated values of item\r\n\r\n"
           "Name      : XYZ\r\n"
           "Price     : " + price + "\r\n"
           "Quantity  : " + quantity + "\r\n"
           "\r\nValue of the item  =  " + value + "\r\n";
}

// The unchanged item is 25.75 times 12, or 309. In update_quantity_wraps 12 + 32767 = 32779 wraps
// to -32757, and times 25.75 that is -843492.75. In update_value_overflows about 1e38 times 30012
// is beyond a float, so the row expects a fault text and status 3 instead of the dialogue. The
// 310.200012 is the float nearest to 310.2.
const Case cases[] = {
    {"update_none", "struct_update_item", "0 0\n", updated("25.750000", "12", "309.000000")},
    {"update_both", "struct_update_item", "1.25 3\n", updated("27.000000", "15", "405.000000")},
    {"update_fewer", "struct_update_item", "0.5\n-2\n", updated("26.250000", "10", "262.500000")},
    {"update_float_price", "struct_update_item", "0.1 0\n", updated("25.850000", "12", "310.200012")},
    {"update_no_quantity", "struct_update_item", "2.5 -12\n", updated("28.250000", "0", "0.000000")},
    {"update_no_price", "struct_update_item", "-25.75 0\n", updated("0.000000", "12", "0.000000")},
    {"update_quantity_wraps", "struct_update_item", "0 32767\n", updated("25.750000", "-32757", "-843492.750000")},
    {"update_no_input", "struct_update_item", "", updated("25.750000", "12", "309.000000")},
    {"update_value_overflows", "struct_update_item", "1e38 30000\n", "",
     "Floating point error: Overflow.\r\nAbnormal program termination\r\n", 3},

    {"copy_compares_same", "struct_copy_compare", "",
     "\r\nstudent1 and student2 are same\r\n\r\n222 Maple 67.000000\r\n"},

    {"totals_named_members", "student_totals", "",
     "STUDENT        TOTAL\r\n"
     "Student[1]      193\r\nStudent[2]      197\r\nStudent[3]      164\r\n"
     "\r\nSUBJECT        TOTAL\r\n"
     "Subject 1       177\r\nSubject 2       156\r\nSubject 3       221\r\n"
     "\r\nGrand Total =   554\r\n"},
    {"totals_array_member", "student_totals_array", "",
     "STUDENT         TOTAL\r\n"
     "Student[1]      193\r\nStudent[2]      197\r\nStudent[3]      164\r\n"
     "\r\nSUBJECT         TOTAL\r\n"
     "Subject-1       177\r\nSubject-2       156\r\nSubject-3       221\r\n"
     "\r\nGrand Total  =  554\r\n"},
};

// Adds nothing to the fixture, which exists to carry one row of the table as the test's parameter.
class Structures : public testing::TestWithParam<Case> {};
TEST_P(Structures, Dialogue) { dialogue::check(GetParam()); }
// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Programs, Structures, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
