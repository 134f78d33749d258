// The string programs: reading, copying, joining, comparing and sorting strings, widths and codes.
#include <gtest/gtest.h>

#include "runner.hpp"

namespace {

using dialogue::Case;

// Prompts and expected results are kept in separate constants, so a row can say exactly what
// follows the prompt. The input comes through standard input and is not echoed, so typed text
// appears once in the expected output, where the program prints it back. With no input at all, the
// prompt is followed by a bare line end.
const std::string line_prompt = "Enter text. Press <Return> at end\r\n";
// Eight runs of 1234567890 make the longest line that comes back whole. With XYZ typed after it,
// the expected output still stops at the final 0, so keeping one character too many would show an
// X.
const std::string eighty = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

// The question mark ends the prompt without a line end, so the next thing the program prints
// follows it directly. That is why the expected results of these rows begin with "\r\n" before the
// copied word.
const std::string copy_prompt = "Enter a string \r\n?";
// Three alphabets and a capital A: 3 * 26 + 1 = 79 characters. The capital marks the last place
// that is kept: when BCDE is typed after it, the copy must still end in A and the count must stay
// 79.
const std::string word79 = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzA";

// This prompt also stops after the question mark. The verdict starts with two line ends: the first
// closes the prompt's line and the second leaves a blank one.
const std::string compare_prompt = "\r\n\r\nEnter two string constants \r\n?";
// When the words differ, s1 is printed with s2 joined to it, and s3 shows the same joined text.
// For "abc de" that gives s1 = abcde (3 + 2 = 5 characters), s2 = de and s3 = abcde. An absent
// second word counts as an empty string: it differs from "abc", and joining it adds nothing.
const std::string not_equal = "\r\n\r\nStrings are not equal \r\n";
// Equal words are not joined: "abc" typed twice leaves s1 at 3 characters, not 6. The comparison
// respects case, so "abc" and "ABC" get the other verdict.
const std::string equal = "\r\n\r\nStrings are equal \r\n";

// Names may be split by blanks or line ends in any mix. Those missing when the input ends stay
// empty and sort to the front, so "pear apple" gives three empty lines, then apple and pear.
const std::string sort_prompt = "Enter names of 5 items \r\n";
// The text opens and closes with a blank line. An empty name adds one more line end after it, so
// with two names typed, four blank lines stand between the heading and "apple".
const std::string sort_head = "\r\nAlphabetical list \r\n\r\n";

// Rows stop after the expected output, so Case's defaults apply: nothing on standard error, status
// 0, and no check of the files left behind. The table must stay below the string constants,
// because objects in one source file are initialized from top to bottom and the rows copy their
// text. Literals such as "\xe9" "cole" are split on purpose: a hex escape takes in every hex digit
// that follows, so an unsplit "\xe9c" would be read as one escape.
const Case cases[] = {
    // Blanks and tabs stay where they were typed; the CR of the line end goes.
    {"line_blanks_kept", "read_text_line", "  two  words\t end  \r\nnext line\n",
     line_prompt + "  two  words\t end  \r\n"},
    {"line_enter_alone", "read_text_line", "\n", line_prompt + "\r\n"},
    {"line_of_80", "read_text_line", eighty + "\n", line_prompt + eighty + "\r\n"},
    {"line_longer_than_80", "read_text_line", eighty + "XYZ\nnext\n", line_prompt + eighty + "\r\n"},
    {"line_without_newline", "read_text_line", "no newline", line_prompt + "no newline\r\n"},
    {"line_no_input", "read_text_line", "", line_prompt + "\r\n"},
    // A byte 255 is a character like any other, not the end of the input.
    {"line_byte_255", "read_text_line", "a\xff" "b\n", line_prompt + "a\xff" "b\r\n"},

    {"copy_first_word", "string_copy_count", "abc defg\n",
     copy_prompt + "\r\nabc\r\nNumber of characters = 3\r\n"},
    {"copy_after_empty_line", "string_copy_count", "\n  abc\n",
     copy_prompt + "\r\nabc\r\nNumber of characters = 3\r\n"},
    {"copy_79", "string_copy_count", word79 + "\n",
     copy_prompt + "\r\n" + word79 + "\r\nNumber of characters = 79\r\n"},
    {"copy_longer_than_79", "string_copy_count", word79 + "BCDE\n",
     copy_prompt + "\r\n" + word79 + "\r\nNumber of characters = 79\r\n"},
    {"copy_no_input", "string_copy_count", "", copy_prompt + "\r\n\r\nNumber of characters = 0\r\n"},

    {"join_name", "join_name_parts", "", "\r\n\r\nSUNFLOWER MEADOW BROOK\r\n"},

    {"compare_differ", "string_compare_join", "abc de\n",
     compare_prompt + not_equal +
         "\r\ns1 = abcde\t length = 5 characters\r\n"
         "s2 = de\t length = 2 characters\r\n"
         "s3 = abcde\t length = 5 characters\r\n"},
    {"compare_equal_on_two_lines", "string_compare_join", "abc\n\nabc\n",
     compare_prompt + equal +
         "\r\ns1 = abc\t length = 3 characters\r\n"
         "s2 = abc\t length = 3 characters\r\n"
         "s3 = abc\t length = 3 characters\r\n"},
    {"compare_case_differs", "string_compare_join", "abc ABC\n",
     compare_prompt + not_equal +
         "\r\ns1 = abcABC\t length = 6 characters\r\n"
         "s2 = ABC\t length = 3 characters\r\n"
         "s3 = abcABC\t length = 6 characters\r\n"},
    // 15 and 11 characters: the join keeps the 19 that fit.
    {"compare_join_cut", "string_compare_join", "abcdefghijklmno pqrstuvwxyz\n",
     compare_prompt + not_equal +
         "\r\ns1 = abcdefghijklmnopqrs\t length = 19 characters\r\n"
         "s2 = pqrstuvwxyz\t length = 11 characters\r\n"
         "s3 = abcdefghijklmnopqrs\t length = 19 characters\r\n"},
    // Each word is cut to 19 and the rest of it dropped, not taken as the next word.
    {"compare_long_words", "string_compare_join", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz\n",
     compare_prompt + not_equal +
         "\r\ns1 = ABCDEFGHIJKLMNOPQRS\t length = 19 characters\r\n"
         "s2 = abcdefghijklmnopqrs\t length = 19 characters\r\n"
         "s3 = ABCDEFGHIJKLMNOPQRS\t length = 19 characters\r\n"},
    // A vertical tab or form feed ends a word, also the rest of a word cut to 19.
    {"compare_words_ended_by_a_vertical_tab_and_a_form_feed", "string_compare_join",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ\vabc\fxyz\n",
     compare_prompt + not_equal +
         "\r\ns1 = ABCDEFGHIJKLMNOPQRS\t length = 19 characters\r\n"
         "s2 = abc\t length = 3 characters\r\n"
         "s3 = ABCDEFGHIJKLMNOPQRS\t length = 19 characters\r\n"},
    {"compare_one_word", "string_compare_join", "abc",
     compare_prompt + not_equal +
         "\r\ns1 = abc\t length = 3 characters\r\n"
         "s2 = \t length = 0 characters\r\n"
         "s3 = abc\t length = 3 characters\r\n"},

    // Digits before capitals before small letters.
    {"sort_mixed_case", "sort_names", "pear Apple apple Banana 10\n",
     sort_prompt + sort_head + "10\r\nApple\r\nBanana\r\napple\r\npear\r\n"},
    {"sort_descending", "sort_names", "eve\ndan\ncid\nbob\nann\n",
     sort_prompt + sort_head + "ann\r\nbob\r\ncid\r\ndan\r\neve\r\n"},
    {"sort_already_in_order", "sort_names", "Ann Bob Cid Dan Eve\n",
     sort_prompt + sort_head + "Ann\r\nBob\r\nCid\r\nDan\r\nEve\r\n"},
    {"sort_prefix_and_equal", "sort_names", "Anna Bob Ann Anna\nAl\n",
     sort_prompt + sort_head + "Al\r\nAnn\r\nAnna\r\nAnna\r\nBob\r\n"},
    // Bytes above 127 order after every ASCII letter.
    {"sort_unsigned_bytes", "sort_names", "\xe9" "cole zebra Zebra apple 9lives\n",
     sort_prompt + sort_head + "9lives\r\nZebra\r\napple\r\nzebra\r\n\xe9" "cole\r\n"},
    {"sort_long_name", "sort_names", "abcdefghijklmnopqrstuvwxyz b a c d\n",
     sort_prompt + sort_head + "a\r\nabcdefghijklmnopqrs\r\nb\r\nc\r\nd\r\n"},
    // A caret in the part cut off is dropped with the rest of it.
    {"sort_long_name_with_caret", "sort_names", "abcdefghijklmnopqrstu^vw pear Apple apple Banana\n",
     sort_prompt + sort_head + "Apple\r\nBanana\r\nabcdefghijklmnopqrs\r\napple\r\npear\r\n"},
    {"sort_names_ended_by_vertical_tabs_and_form_feeds", "sort_names",
     "abcdefghijklmnopqrstuvwxyz\vpear\fApple\vapple\fBanana\n",
     sort_prompt + sort_head + "Apple\r\nBanana\r\nabcdefghijklmnopqrs\r\napple\r\npear\r\n"},
    {"sort_input_ends", "sort_names", "pear apple",
     sort_prompt + sort_head + "\r\n\r\n\r\napple\r\npear\r\n"},

    {"field_widths", "string_field_width", "",
     "\r\n\r\n"
     "*123456789012345*\r\n"
     " --------------- \r\n"
     " United Kingdom\r\n"
     "United Kingdom\r\n"
     "         United\r\n"
     "United         \r\n"
     "               \r\n"
     "Uni\r\n"
     "United Kingdom\r\n"
     "---------------- \r\n"},

    {"prefix_triangle", "string_prefix_triangle", "",
     "\r\n\r\n"
     "--------------\r\n"
     "|K           |\r\n"
     "|Ka          |\r\n"
     "|Kal         |\r\n"
     "|Kale        |\r\n"
     "|Kalei       |\r\n"
     "|Kaleid      |\r\n"
     "|Kaleido     |\r\n"
     "|Kaleidos    |\r\n"
     "|Kaleidosc   |\r\n"
     "|Kaleidosco  |\r\n"
     "|Kaleidoscop |\r\n"
     "|Kaleidoscope|\r\n"
     "|------------|\r\n"
     "|Kaleidoscope|\r\n"
     "|Kaleidoscop |\r\n"
     "|Kaleidosco  |\r\n"
     "|Kaleidosc   |\r\n"
     "|Kaleidos    |\r\n"
     "|Kaleido     |\r\n"
     "|Kaleid      |\r\n"
     "|Kalei       |\r\n"
     "|Kale        |\r\n"
     "|Kal         |\r\n"
     "|Ka          |\r\n"
     "|K           |\r\n"
     "--------------\r\n"},

    // One line of 52 cells and a closing bar, 521 characters.
    {"letter_codes", "letter_codes", "",
     "\r\n\r\n"
     "|  65 - A |  66 - B |  67 - C |  68 - D |  69 - E |  70 - F |  71 - G |  72 - H "
     "|  73 - I |  74 - J |  75 - K |  76 - L |  77 - M |  78 - N |  79 - O |  80 - P "
     "|  81 - Q |  82 - R |  83 - S |  84 - T |  85 - U |  86 - V |  87 - W |  88 - X "
     "|  89 - Y |  90 - Z |  97 - a |  98 - b |  99 - c | 100 - d | 101 - e | 102 - f "
     "| 103 - g | 104 - h | 105 - i | 106 - j | 107 - k | 108 - l | 109 - m | 110 - n "
     "| 111 - o | 112 - p | 113 - q | 114 - r | 115 - s | 116 - t | 117 - u | 118 - v "
     "| 119 - w | 120 - x | 121 - y | 122 - z "
     "|\r\n"},
};

// The fixture has no state of its own; it only ties the row type to the suite. GoogleTest prints a
// failing parameter through Case's operator<<, so a report shows the row's name.
class Strings : public testing::TestWithParam<Case> {};
// One body serves the whole table. Each row becomes a test of its own, so a failing row does not
// keep the later ones from running.
TEST_P(Strings, Dialogue) { dialogue::check(GetParam()); }
// ValuesIn turns the rows into parameters and the lambda names the tests, which would otherwise be
// numbered. A full name reads Programs/Strings.Dialogue/copy_79, so a filter can pick one row or a
// group such as copy_*. GoogleTest accepts only letters, digits and underscores in these names and
// refuses duplicates, which binds the first field of every new row.
INSTANTIATE_TEST_SUITE_P(Programs, Strings, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
