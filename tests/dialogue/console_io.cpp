// The formatted console programs: output conversions, formatted input with
// widths and scansets, and single characters with their classes.
#include <gtest/gtest.h>

#include <string>

#include "runner.hpp"

namespace {

using dialogue::Case;

// Supplies the padding that the expected texts need where a value is narrower than its printed
// field, as in blanks(10) + "hello" for a field of 15. The count must not be negative: it would
// become a huge unsigned length and the string constructor would throw while the table of cases is
// still being built.
std::string blanks(int n) { return std::string(n, ' '); }

// The two denormal rows pair this message with an empty expected output and the final value 3. One
// stores 1e-40, too small for a normal float, and the other 1e-310, too small for a normal double.
const std::string fault_denormal = "Floating point error: Denormal.\r\nAbnormal program termination\r\n";

// integer_input_widths: the five prompts, each followed by what its stage prints.
std::string stages(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4,
                   const std::string& s5)
{
    // Stages one, three and four get a blank before their line end here, while two does not and
    // five ends without a line end, so callers pass bare numbers such as "1 3 0". In the
    // walkthrough row, 6789 is split into 67 and 89, which leaves 4321 for stage three; that stage
    // takes 4321 and 44 and leaves 66 for stage four, which then cuts 123456789 into 1234 and 567
    // and leaves 89 for the last stage.
    return "Enter three integer numbers\r\n" + s1 + " \r\n\r\n" + "Enter two 4-digit numbers\r\n" + s2 +
           "\r\n\r\n" + "Enter two integers\r\n" + s3 + " \r\n\r\n" + "Enter a nine digit number\r\n" + s4 +
           " \r\n\r\n" + "Enter two three digit numbers\r\n" + s5;
}

// real_input_formats: x and y with %f, then p and q with %lf, %e, %.12lf, %.12e.
std::string reals(const std::string& x, const std::string& y, const std::string& p6, const std::string& qe,
                  const std::string& p12, const std::string& qe12)
{
    // The last four arguments are two spellings of the same p and q, first with six decimals and
    // then with twelve, so a row must keep each pair in step. x and y show float precision:
    // 123.456789 is expected back as 123.456787, while p, a double, keeps 123.456789. An infinity
    // is passed as +INF or -INF with no decimals. No line end follows the last value.
    return "Values of x and y:\r\nx = " + x + "\r\ny = " + y + "\r\n\r\nValues of p and q:\r\np = " + p6 +
           "\r\nq = " + qe + "\r\n\r\np = " + p12 + "\r\nq = " + qe12;
}

// Stands before both outcomes: a row with three converted values appends the line with a, b and c,
// and the others use the error text below. 1e39 still counts as converted although it is beyond a
// float, so that row expects b = +INF, not the error.
const std::string mixed = "Enter values of a, b and c\r\n";
// Expected when fewer than three values convert, whether the count is none ("x 1 2"), one ("12 abc
// x") or two (Ctrl-Z in place of the character). It is built from the prompt above, which must
// therefore be defined first.
const std::string mixed_error = mixed + "Error in input.\r\n";

// string_input_widths: each string printed under its heading.
std::string strings(const std::string& s1, const std::string& s2, const std::string& s3)
{
    // Adds no padding itself, so each argument must already fill its field of 15 characters. A
    // line end inside a string is written as CR LF here but counts as one character: "New
    // York\r\nLondon" is 8 + 1 + 6 = 15 and takes no blanks, while "New York\r\n" is 9 and takes
    // six.
    return "Enter the 1st String\r\n1st String\r\n\r\n" + s1 + "\r\n\r\nEnter the 2nd String\r\n2nd String\r\n\r\n" +
           s2 + "\r\n\r\nEnter the 3rd String\r\n3rd String\r\n\r\n" + s3 + "\r\n\r\n";
}

// Shared by the line_input and lowercase_scanset_input rows, where the text after it is padded on
// the right to 80 columns: "   12 Main Road, Delhi" has 22 characters, so 58 blanks follow. Input
// of 100 characters is cut to 79, which leaves one blank. The scanset rows also end in two line
// ends; the line_input rows do not.
const std::string address = "Enter address\r\n";
// One character follows with no line end of its own; when Enter alone is typed, that character is
// itself the line end and is expected as CR LF.
const std::string alphabet = "Enter an alphabet\r\n";
// Must stay above the three verdicts, which are joined from it: strings at this level are
// initialized in the order they are defined.
const std::string press = "Press any key\r\n";
// Covers both cases of letter, so q and Q expect the same text.
const std::string letter = press + "The character is a letter.";
const std::string digit = press + "The character is a digit.";
// Also the verdict for a blank, Enter alone, byte 233 (\351), Ctrl-Z and empty input, so the end
// of input is expected to be classified rather than reported as an error.
const std::string neither = press + "The character is not alphanumeric.";

// A row gives its name, the program, the typed input and the expected output; the rows that end in
// a fault add the message and 3. Expected text spells line ends as CR LF even where the input has
// a bare newline. Keep "\x1a" as a separate literal from the text after it: a hex escape swallows
// following hex digits, so "\x1a9" would be a single escape. The case_swap rows for Ctrl-Z and
// empty input expect byte 255, written \377.
const Case cases[] = {
    // ---------------------------------------------------------------- output conversions
    {"real_formats", "real_output_formats", "",
     "98.7654\r\n98.765400\r\n  98.77\r\n98.77  \r\n0098.77\r\n  98.77\r\n  9.88e+01\r\n -9.8765e+01\r\n"
     "9.88e+01  \r\n9.876540e+01\r\n"},
    {"integer_formats", "integer_output_formats", "",
     "12345\r\n     12345\r\n0000012345\r\n12345     \r\n    987654\r\n   -987654\r\n"},
    {"char_string_formats", "char_string_output_formats", "",
     "OUTPUT OF CHARACTERS\r\n\r\nA\r\n  A\r\n    A\r\n  A\r\nA\r\n\r\nOUTPUT OF STRINGS\r\n\r\n"
     "MINT CLOVE BASIL\r\n    MINT CLOVE BASIL\r\n          MINT CLOVE\r\nMINT \r\nMINT CLOVE          \r\n"
     "MINT CLOVE BASIL\r\n"},

    // ---------------------------------------------------------------- integer_input_widths
    // Each stage first uses what the one before left unread.
    {"widths_walkthrough", "integer_input_widths", "1 2 3\n6789 4321\n44 66\n123456789\n123 456\n",
     stages("1 3 0", "67 89", "4321 44", "66 1234 567", "89 123")},
    {"widths_fresh_lines", "integer_input_widths", "1 2 3\n6789\n1 2\n123456789\n1 2\n",
     stages("1 3 0", "67 89", "1 2", "123 4567 89", "1 2")},
    {"widths_sign_and_long_number", "integer_input_widths", "1 2\n3\n-5 7\n12345\n",
     stages("1 3 0", "-5 7", "12345 -5", "0 0 0", "-5 7")},
    {"widths_digits_beyond_width", "integer_input_widths", "1 2 3\n12345\n",
     stages("1 3 0", "12 345", "1 12", "0 0 0", "12 345")},
    // Letters stop every later read; the variables keep what they last held.
    {"widths_letters", "integer_input_widths", "1 2 3\n6789\nxyz\n5 5\n",
     stages("1 3 0", "67 89", "1 67", "0 0 0", "67 89")},
    {"widths_ctrl_z", "integer_input_widths", "1 2 3\n67\x1a" "9 9 9\n",
     stages("1 3 0", "67 0", "1 67", "0 0 0", "67 0")},
    {"widths_no_input", "integer_input_widths", "", stages("0 0 0", "0 0", "0 0", "0 0 0", "0 0")},

    // ---------------------------------------------------------------- real_input_formats
    {"reals_float_and_double", "real_input_formats", "123.456789 0.005\n123.456789 0.005\n",
     reals("123.456787", "0.005000", "123.456789", "5.000000e-03", "123.456789000000", "5.000000000000e-03")},
    {"reals_one_per_line", "real_input_formats", "12.5\n3e2\n5 -0.25\n",
     reals("12.500000", "300.000000", "5.000000", "-2.500000e-01", "5.000000000000", "-2.500000000000e-01")},
    {"reals_out_of_range", "real_input_formats", "1e39 1e-50\n1e-50 -1e400\n",
     reals("+INF", "0.000000", "0.000000", "-INF", "0.000000000000", "-INF")},
    {"reals_letters", "real_input_formats", "abc\n1 2\n",
     reals("0.000000", "0.000000", "0.000000", "0.000000e+00", "0.000000000000", "0.000000000000e+00")},
    {"reals_ctrl_z", "real_input_formats", "2.5\x1a" "7 8 9\n",
     reals("2.500000", "0.000000", "0.000000", "0.000000e+00", "0.000000000000", "0.000000000000e+00")},
    // A denormal stored by the read faults when it is printed; the redirected output is lost.
    {"reals_denormal_float", "real_input_formats", "1e-40 1\n1 1\n", "", fault_denormal, 3},
    {"reals_denormal_double", "real_input_formats", "1 2\n1e-310 1\n", "", fault_denormal, 3},

    // ---------------------------------------------------------------- mixed_input_count
    {"mixed_all_three", "mixed_input_count", "12 3.45 x\n", mixed + "a = 12  b = 3.450000   c = x\r\n"},
    {"mixed_digit_as_char", "mixed_input_count", "1 2 3\n", mixed + "a = 1  b = 2.000000   c = 3\r\n"},
    {"mixed_char_after_real", "mixed_input_count", "\n12 3.45x\n", mixed + "a = 12  b = 3.450000   c = x\r\n"},
    {"mixed_infinity", "mixed_input_count", "12 1e39 z\n", mixed + "a = 12  b = +INF   c = z\r\n"},
    {"mixed_count_one", "mixed_input_count", "12 abc x\n", mixed_error},
    {"mixed_count_zero", "mixed_input_count", "x 1 2\n", mixed_error},
    {"mixed_count_two_ctrl_z", "mixed_input_count", "12 3.5 \x1a" "x\n", mixed_error},
    {"mixed_no_input", "mixed_input_count", "", mixed_error},

    // ---------------------------------------------------------------- string_input_widths
    {"strings_walkthrough", "string_input_widths", "abcdefghijklmno\nhello world\n",
     strings("abcdefghijklmno", blanks(10) + "hello", blanks(10) + "world")},
    {"strings_line_end_inside", "string_input_widths", "New York\nLondon\nab cd\n",
     strings("New York\r\nLondon", blanks(13) + "ab", blanks(13) + "cd")},
    {"strings_long_first_line", "string_input_widths", "abcdefghijklmnopqrst\nxy\n",
     strings("abcdefghijklmno", blanks(10) + "pqrst", blanks(13) + "xy")},
    {"strings_third_word_of_14", "string_input_widths", "abcdefghijklmno\nhello\nabcdefghijklmn\n",
     strings("abcdefghijklmno", blanks(10) + "hello", " abcdefghijklmn")},
    // A word too long for its array is cut to 14 characters; the rest stays for the next read.
    {"strings_words_cut_to_array", "string_input_widths", "abcdefghijklmno\nabcdefghijklmnopqrstuvwxyz1234\n",
     strings("abcdefghijklmno", " abcdefghijklmn", " opqrstuvwxyz12")},
    // Typed at the keyboard, each line ends in CR LF; the CR is not a character.
    {"strings_crlf_lines", "string_input_widths", "ab\r\ncdefghijklmnopq\r\n",
     strings("ab\r\ncdefghijklmn", blanks(12) + "opq", blanks(15))},
    {"strings_ctrl_z", "string_input_widths", "abc\x1a" "defghijklmnopqrstu\n",
     strings(blanks(12) + "abc", blanks(15), blanks(15))},
    {"strings_end_of_file", "string_input_widths", "New York\n",
     strings(blanks(6) + "New York\r\n", blanks(15), blanks(15))},

    // ---------------------------------------------------------------- line_input
    {"line_leading_blanks", "line_input", "   12 Main Road, Delhi\n",
     address + "   12 Main Road, Delhi" + blanks(58)},
    {"line_caret", "line_input", "12^3 Main Road\r\n", address + "12^3 Main Road" + blanks(66)},
    {"line_enter_alone", "line_input", "\n", address + blanks(80)},
    {"line_cut_to_array", "line_input", std::string(100, 'x') + "\n", address + std::string(79, 'x') + " "},
    {"line_ctrl_z", "line_input", "\x1a" "text\n", address + blanks(80)},
    {"line_end_of_file", "line_input", "partial", address + "partial" + blanks(73)},

    // ---------------------------------------------------------------- lowercase_scanset_input
    {"lower_comma_ends", "lowercase_scanset_input", "new road, delhi\n",
     address + "new road" + blanks(72) + "\r\n\r\n"},
    {"lower_capital_first", "lowercase_scanset_input", "Main road\n", address + blanks(80) + "\r\n\r\n"},
    {"lower_blank_before_digits", "lowercase_scanset_input", "new delhi 110001\n",
     address + "new delhi " + blanks(70) + "\r\n\r\n"},
    {"lower_enter_alone", "lowercase_scanset_input", "\n", address + blanks(80) + "\r\n\r\n"},
    {"lower_cut_to_array", "lowercase_scanset_input", std::string(100, 'a') + "\n",
     address + std::string(79, 'a') + " \r\n\r\n"},
    {"lower_end_of_file", "lowercase_scanset_input", "", address + blanks(80) + "\r\n\r\n"},

    // ---------------------------------------------------------------- case_swap
    {"swap_lower", "case_swap", "a\n", alphabet + "A"},
    {"swap_upper", "case_swap", "Z\n", alphabet + "z"},
    {"swap_first_of_word", "case_swap", "hello\n", alphabet + "H"},
    {"swap_digit", "case_swap", "5\n", alphabet + "5"},
    {"swap_blank", "case_swap", " x\n", alphabet + " "},
    {"swap_punctuation", "case_swap", "?\n", alphabet + "?"},
    {"swap_enter_alone", "case_swap", "\n", alphabet + "\r\n"},
    {"swap_byte_above_127", "case_swap", "\351\n", alphabet + "\351"},
    {"swap_ctrl_z", "case_swap", "\x1a" "a\n", alphabet + "\377"},
    {"swap_end_of_file", "case_swap", "", alphabet + "\377"},

    // ---------------------------------------------------------------- char_classify
    {"classify_lower", "char_classify", "q\n", letter},
    {"classify_upper", "char_classify", "Q\n", letter},
    {"classify_digit", "char_classify", "7\n", digit},
    {"classify_blank_first", "char_classify", " x\n", neither},
    {"classify_punctuation", "char_classify", "!\n", neither},
    {"classify_enter_alone", "char_classify", "\n", neither},
    {"classify_byte_above_127", "char_classify", "\351\n", neither},
    {"classify_ctrl_z", "char_classify", "\x1a" "q\n", neither},
    {"classify_end_of_file", "char_classify", "", neither},
};

// Empty because the rows need no shared setup; it only ties the suite to the Case parameter type.
// Googletest identifies a suite by name, so another fixture linked into the same program needs a
// different one, despite the unnamed namespace.
class ConsoleIo : public testing::TestWithParam<Case> {};
// The single body runs once per row, so a new dialogue needs only a new row in the table.
TEST_P(ConsoleIo, Dialogue) { dialogue::check(GetParam()); }
// Names each test after its row, as in Programs/ConsoleIo.Dialogue/real_formats, instead of by
// index, so inserting a row does not rename the others. Googletest therefore requires row names to
// be unique and to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, ConsoleIo, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
