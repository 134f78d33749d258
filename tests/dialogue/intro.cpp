// The introductory programs: constants, operators, tables, typed input.
#include <gtest/gtest.h>

#include "runner.hpp"

namespace {

using dialogue::Case;

const Case cases[] = {
    {"constants", "type_constant_values", "",
     "m = -11215\r\nn = 1234567890\r\nx = 1.234567880630\r\nx = 1.234568\r\ny = 9.876543210000\r\n"
     "y = 9.876543\r\nk = 54321  p = 1.000000  q = 1.000000000000\r\n"},
};

class Intro : public testing::TestWithParam<Case> {};
TEST_P(Intro, Dialogue) { dialogue::check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Programs, Intro, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
