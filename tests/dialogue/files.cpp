// The file programs: inventory records, integer word files, the argument word
// file and random access, with the bytes of every file they leave.
#include <filesystem>
#include <gtest/gtest.h>

#include "runner.hpp"

namespace {

using dialogue::Case;
using namespace std::string_literals;

// Six programs that write and read files are run from one table, where a row gives the typed input
// or arguments, the files present at the start, the expected output, error text and exit status,
// and the exact files left behind. One parameterised test passes each row to dialogue::check. Rows
// do not build on one another: a row that needs an earlier run's file lists that file itself. The
// shared strings must stay above the table, and above the strings built from them, because they
// are initialised in order of definition.
const std::string append_prompts = "Item name:Item number:Item price:Quantity:";
// The opening line end leaves a blank line after "appended.", and there is none at the close. What
// comes after the answer therefore starts on the question's own line: the four prompts after an
// answer of 1, or the first line of the listing when the additions end.
const std::string another = "\r\nDo you want to add another item\t\t(1 for YES /0 for NO)?";
// One item, pen 12 3.5 7, appended to a new file and listed.
const std::string pen_appended = "Type filename:" + append_prompts + "\r\nItem pen appended.\r\n" + another +
                                 "pen           12     3.50        7\r\n";
// Holds the output up to the first listed record. The first heading belongs to the entry of data
// and the second, with its Value column, to the listing; the blank lines between them stand
// together because the typed records are not echoed. When the file cannot be opened the output
// stops after "Input file name", so that row does not use this string.
const std::string value_head =
    "Input file name\r\nInput inventory data\r\n\r\nItem name  Number   Price   Quantity\r\n\r\n\r\n"
    "Item name  Number   Price   Quantity    Value\r\n";
// The records pen 12 3.5 7, ink 5 20 3 and cap 1 2.125 4: the file and the listing.
const std::string value_three = "pen 12 3.500000 7ink 5 20.000000 3cap 1 2.125000 4";
// The last column is price times quantity, worked out from the price as typed and not as printed.
// For cap, 2.125 * 4 = 8.50, while the printed 2.12 would give 8.48. The price itself is an exact
// tie at two decimals and goes to the even digit, 2.12. The file keeps six decimals, so
// value_three holds 2.125000.
const std::string value_listing = value_head +
                                  "pen           12     3.50        7       24.50\r\n"
                                  "ink            5    20.00        3       60.00\r\n"
                                  "cap            1     2.12        4        8.50\r\n";

// The words 100 to 129 as a word file: each low byte, then 0.
const std::string words_100_to_129 =
    "d\0e\0f\0g\0h\0i\0j\0k\0l\0m\0n\0o\0p\0q\0r\0s\0t\0u\0v\0w\0x\0y\0z\0{\0|\0}\0~\0\x7f\0\x80\0\x81\0"s;
// The ten words 10 to 100 in steps of ten, low byte first. The word 10 has the byte of a line
// feed, which is stored as \r\n, so the file is 21 bytes long and not 20. The literal is cut into
// pieces because a digit right after \0 would join the escape: "\0" followed by "2" in one piece
// would be read as \02. The s suffix keeps the zero bytes; a plain literal turned into a string
// would end at the first one.
const std::string test_words = "\r\n\0" "\x14\0" "\x1e\0" "(\0" "2\0" "<\0" "F\0" "P\0" "Z\0" "d\0"s;
// What the reader prints for test_words. The 10 shows that the stored \r\n is read back as a
// single byte. The closing message belongs to a file that gives out before twenty words: ten words
// and the empty file get it, while twenty or thirty words end without it.
const std::string test_listing = "10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n90\r\n100\r\n\r\nRan out of data.\r\n";
// Printed to normal output for a name that cannot be opened, after which the program reads another
// name. This is unlike the "Cannot open file" rows, which expect error text and status 1. If the
// input ends here the run still ends with status 0, as
// reader_input_ending_at_the_name_ends_the_run expects.
const std::string again = "Cannot open the file.\r\nType filename again.\r\n\r\n";

// argument_file prints its own path as its first argument, and that path depends on where the
// programs were built, so it is worked out at start-up and not written into the rows.
// weakly_canonical resolves links and dots so that one spelling is compared, and it accepts a path
// whose last parts do not exist. The text must equal what the program receives as its name, or the
// rows that list the arguments fail.
const std::string argument_file_path =
    std::filesystem::weakly_canonical(dialogue::program_path("argument_file")).string();

// The fields go by position: test name, program, typed input, output, error text, exit status,
// arguments, files before the run and files after it. Empty fields in the middle must stay, or the
// later ones move up. An empty dialogue::Files{} at the end expects no file at all, as after a
// name in a missing folder. A starting file such as "DATA/x" makes DATA a folder, so the program
// cannot create its file DATA; the TEST/x and RANDOM/x rows work the same way.
const Case cases[] = {
    // ---- inventory_append
    {"append_pen_to_a_new_file", "inventory_append", "inv\npen\n12\n3.5\n7\n0\n",
     "Type filename:" + append_prompts + "\r\nItem pen appended.\r\n" + another +
         "pen           12     3.50        7\r\n",
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7"}}},
    {"append_second_run_lists_the_earlier_record_first", "inventory_append", "inv\nink\n5\n20\n3\n0\n",
     "Type filename:" + append_prompts + "\r\nItem ink appended.\r\n" + another +
         "pen           12     3.50        7\r\n"
         "ink            5    20.00        3\r\n",
     "", 0, {}, {{"inv", "pen 12 3.50 7"}}, dialogue::Files{{"inv", "pen 12 3.50 7ink 5 20.00 3"}}},
    {"append_answer_1_adds_another_and_2_ends", "inventory_append", "inv\npen 12 3.5 7\n1\nink 5 20 3\n2\n",
     "Type filename:" + append_prompts + "\r\nItem pen appended.\r\n" + another + append_prompts +
         "\r\nItem ink appended.\r\n" + another +
         "pen           12     3.50        7\r\n"
         "ink            5    20.00        3\r\n",
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7ink 5 20.00 3"}}},
    {"append_extends_a_file_written_by_inventory_value", "inventory_append", "stock\nnib 2 0.5 10\n0\n",
     "Type filename:" + append_prompts + "\r\nItem nib appended.\r\n" + another +
         "pen           12     3.50        7\r\n"
         "ink            5    20.00        3\r\n"
         "cap            1     2.12        4\r\n"
         "nib            2     0.50       10\r\n",
     "", 0, {}, {{"stock", "pen 12 3.500000 7ink 5 20.000000 3cap 1 2.125000 4"}},
     dialogue::Files{{"stock", "pen 12 3.500000 7ink 5 20.000000 3cap 1 2.125000 4nib 2 0.50 10"}}},
    {"append_prices_round_ties_to_even", "inventory_append", "p\nclip 1 2.125 1\n1\npin 2 2.375 2\n0\n",
     "Type filename:" + append_prompts + "\r\nItem clip appended.\r\n" + another + append_prompts +
         "\r\nItem pin appended.\r\n" + another +
         "clip           1     2.12        1\r\n"
         "pin            2     2.38        2\r\n",
     "", 0, {}, {}, dialogue::Files{{"p", "clip 1 2.12 1pin 2 2.38 2"}}},
    {"append_nine_character_name_pushes_its_row_right", "inventory_append", "inv\nnotebooks 3 45 100\n0\n",
     "Type filename:" + append_prompts + "\r\nItem notebooks appended.\r\n" + another +
         "notebooks       3    45.00      100\r\n",
     "", 0, {}, {}, dialogue::Files{{"inv", "notebooks 3 45.00 100"}}},
    {"append_longer_names_are_cut_to_nine", "inventory_append", "inventory.dat\npencilcases 12 3.5 7\n0\n",
     "Type filename:" + append_prompts + "\r\nItem pencilcas appended.\r\n" + another +
         "pencilcas      12     3.50        7\r\n",
     "", 0, {}, {}, dialogue::Files{{"inventory", "pencilcas 12 3.50 7"}}},
    {"append_name_beginning_with_a_digit_merges_when_read", "inventory_append", "inv\n4u 5 1 3\n0\n",
     "Type filename:" + append_prompts + "\r\nItem 4u appended.\r\n" + another +
         "pen           12     3.50       74\r\n"
         "u              5     1.00        3\r\n",
     "", 0, {}, {{"inv", "pen 12 3.50 7"}}, dialogue::Files{{"inv", "pen 12 3.50 74u 5 1.00 3"}}},
    {"append_file_ending_in_white_space_lists_its_last_record_twice", "inventory_append", "ws\n",
     "Type filename:Item name:"
     "pen           12     3.50        7\r\n"
     "pen           12     3.50        7\r\n",
     "", 0, {}, {{"ws", "pen 12 3.50 7 "}}, dialogue::Files{{"ws", "pen 12 3.50 7 "}}},
    {"append_listing_stops_at_a_ctrl_z_in_the_file", "inventory_append", "z\ncap 1 1 1\n0\n",
     "Type filename:" + append_prompts + "\r\nItem cap appended.\r\n" + another +
         "pen           12     3.50        7\r\n",
     "", 0, {}, {{"z", "pen 12 3.50 7\x1aink 5 20.00 3"}},
     dialogue::Files{{"z", "pen 12 3.50 7\x1aink 5 20.00 3cap 1 1.00 1"}}},
    {"append_input_ending_while_adding_ends_the_additions", "inventory_append", "inv\npen 12 3.5 7\n1\nink 5",
     "Type filename:" + append_prompts + "\r\nItem pen appended.\r\n" + another +
         "Item name:Item number:Item price:"
         "pen           12     3.50        7\r\n",
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7"}}},
    // A field that is not a number keeps the previous item's value; the answer
    // then fails on it too and keeps its 1, and the next name takes it.
    {"append_entry_not_a_number_keeps_the_previous_values", "inventory_append",
     "i\npen 12 3.5 7\n1\nink x 20 3 4\n0\n",
     "Type filename:" + append_prompts + "\r\nItem pen appended.\r\n" + another + append_prompts +
         "\r\nItem ink appended.\r\n" + another + append_prompts + "\r\nItem x appended.\r\n" + another +
         "pen           12     3.50        7\r\n"
         "ink           12     3.50        7\r\n"
         "x             20     3.00        4\r\n",
     "", 0, {}, {}, dialogue::Files{{"i", "pen 12 3.50 7ink 12 3.50 7x 20 3.00 4"}}},
    {"append_number_and_quantity_keep_their_low_16_bits", "inventory_append", "i\nbig 70000 1 -32769\n0\n",
     "Type filename:" + append_prompts + "\r\nItem big appended.\r\n" + another +
         "big         4464     1.00    32767\r\n",
     "", 0, {}, {}, dialogue::Files{{"i", "big 4464 1.00 32767"}}},
    // An item typed to the very end of the input is written, confirmed and
    // asked about; the answer that cannot come ends the additions.
    {"append_item_typed_to_the_end_of_the_input", "inventory_append", "inv\npen 12 3.5 7",
     pen_appended,
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7"}}},
    {"append_item_ended_by_ctrl_z_right_after_its_last_digit", "inventory_append", "inv\npen 12 3.5 7\x1a",
     pen_appended,
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7"}}},
    {"append_item_ended_by_a_blank_and_the_end_of_the_input", "inventory_append", "inv\npen 12 3.5 7 ",
     pen_appended,
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7"}}},
    // After an answer 1 the answer that cannot come keeps that 1: the next
    // item's name finds the end of the input and the additions end there.
    {"append_second_item_typed_to_the_end_of_the_input", "inventory_append", "inv\npen 12 3.5 7\n1\nink 5 20 3",
     "Type filename:" + append_prompts + "\r\nItem pen appended.\r\n" + another + append_prompts +
         "\r\nItem ink appended.\r\n" + another + "Item name:"
         "pen           12     3.50        7\r\n"
         "ink            5    20.00        3\r\n",
     "", 0, {}, {}, dialogue::Files{{"inv", "pen 12 3.50 7ink 5 20.00 3"}}},
    // A vertical tab or form feed ends a word as a blank does.
    {"append_item_name_ended_by_a_vertical_tab", "inventory_append", "F\npen\v12 3.5 7\n0\n",
     pen_appended,
     "", 0, {}, {}, dialogue::Files{{"F", "pen 12 3.50 7"}}},
    {"append_item_name_ended_by_a_form_feed", "inventory_append", "F\npen\f12 3.5 7\n0\n",
     pen_appended,
     "", 0, {}, {}, dialogue::Files{{"F", "pen 12 3.50 7"}}},
    {"append_long_names_ended_by_a_vertical_tab_and_a_form_feed", "inventory_append",
     "inventory.dat\vpencilcases\f12 3.5 7\n0\n",
     "Type filename:" + append_prompts + "\r\nItem pencilcas appended.\r\n" + another +
         "pencilcas      12     3.50        7\r\n",
     "", 0, {}, {}, dialogue::Files{{"inventory", "pencilcas 12 3.50 7"}}},
    {"append_missing_folder_in_the_name", "inventory_append", "nodir/inv\npen 12 3.5 7\n0\n", "Type filename:",
     "Cannot open file nodir/inv.\r\n", 1, {}, {}, dialogue::Files{}},

    // ---- inventory_value
    {"value_three_records", "inventory_value", "stock\npen 12 3.5 7\nink 5 20 3 cap\n1 2.125 4\n",
     value_head +
         "pen           12     3.50        7       24.50\r\n"
         "ink            5    20.00        3       60.00\r\n"
         "cap            1     2.12        4        8.50\r\n",
     "", 0, {}, {{"stock", "older content"}},
     dialogue::Files{{"stock", "pen 12 3.500000 7ink 5 20.000000 3cap 1 2.125000 4"}}},
    {"value_input_ending_after_one_record_repeats_it", "inventory_value", "s\npen 12 3.5 7\n",
     value_head +
         "pen           12     3.50        7       24.50\r\n"
         "pen           12     3.50        7       24.50\r\n"
         "pen           12     3.50        7       24.50\r\n",
     "", 0, {}, {}, dialogue::Files{{"s", "pen 12 3.500000 7pen 12 3.500000 7pen 12 3.500000 7"}}},
    {"value_entry_not_a_number_repeats_the_previous_record", "inventory_value",
     "s\npen 12 3.5 7\nink x 5 2.5 4\n",
     value_head +
         "pen           12     3.50        7       24.50\r\n"
         "ink           12     3.50        7       24.50\r\n"
         "x              5     2.50        4       10.00\r\n",
     "", 0, {}, {}, dialogue::Files{{"s", "pen 12 3.500000 7ink 12 3.500000 7x 5 2.500000 4"}}},
    {"value_item_name_ended_by_a_vertical_tab", "inventory_value", "F\npen\v12 3.5 7\nink 5 20 3\ncap 1 2.125 4\n",
     value_listing, "", 0, {}, {}, dialogue::Files{{"F", value_three}}},
    {"value_item_name_ended_by_a_form_feed", "inventory_value", "F\npen\f12 3.5 7\nink 5 20 3\ncap 1 2.125 4\n",
     value_listing, "", 0, {}, {}, dialogue::Files{{"F", value_three}}},
    {"value_long_names_ended_by_a_form_feed_and_a_vertical_tab", "inventory_value",
     "stock.list\fpencilcases\v12 3.5 7 ink 5 20 3 cap 1 2.125 4\n",
     value_head +
         "pencilcas      12     3.50        7       24.50\r\n"
         "ink            5    20.00        3       60.00\r\n"
         "cap            1     2.12        4        8.50\r\n",
     "", 0, {}, {}, dialogue::Files{{"stock.lis", "pencilcas 12 3.500000 7ink 5 20.000000 3cap 1 2.125000 4"}}},
    {"value_missing_folder_in_the_name", "inventory_value", "nodir/s\n", "Input file name\r\n",
     "Cannot open file nodir/s.\r\n", 1, {}, {}, dialogue::Files{}},

    // ---- odd_even_split
    {"split_one_to_five", "odd_even_split", "1 2 3 4 5 -1\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n   1   3   5\r\n\r\n"
     "Contents of EVEN file\r\n\r\n   2   4",
     "", 0, {}, {},
     dialogue::Files{{"DATA", "\x01\0\x02\0\x03\0\x04\0\x05\0"s}, {"ODD", "\x01\0\x03\0\x05\0"s}, {"EVEN", "\x02\0\x04\0"s}}},
    {"split_minus_one_first_leaves_three_empty_files", "odd_even_split", "-1\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n\r\n\r\nContents of EVEN file\r\n\r\n", "", 0, {},
     {}, dialogue::Files{{"DATA", ""}, {"ODD", ""}, {"EVEN", ""}}},
    {"split_thirty_values_without_minus_one", "odd_even_split",
     "100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125 126 "
     "127 128 129 130 131\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n"
     " 101 103 105 107 109 111 113 115 117 119 121 123 125 127 129\r\n\r\n"
     "Contents of EVEN file\r\n\r\n"
     " 100 102 104 106 108 110 112 114 116 118 120 122 124 126 128",
     "", 0, {}, {},
     dialogue::Files{{"DATA", words_100_to_129},
                     {"ODD", "e\0g\0i\0k\0m\0o\0q\0s\0u\0w\0y\0{\0}\0\x7f\0\x81\0"s},
                     {"EVEN", "d\0f\0h\0j\0l\0n\0p\0r\0t\0v\0x\0z\0|\0~\0\x80\0"s}}},
    {"split_zero_and_negatives", "odd_even_split", "0 -3 -4 -1\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n  -3\r\n\r\nContents of EVEN file\r\n\r\n   0  -4",
     "", 0, {}, {},
     dialogue::Files{{"DATA", "\0\0\xfd\xff\xfc\xff"s}, {"ODD", "\xfd\xff"s}, {"EVEN", "\0\0\xfc\xff"s}}},
    {"split_seven_then_ctrl_z_fills_thirty_words", "odd_even_split", "7\n\x1a",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n"
     "   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7   7"
     "   7   7   7\r\n\r\nContents of EVEN file\r\n\r\n",
     "", 0, {}, {},
     dialogue::Files{{"DATA", "\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0"
                              "\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0"s},
                     {"ODD", "\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0"
                             "\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0\x07\0"s},
                     {"EVEN", ""}}},
    {"split_65535_ends_the_input_like_minus_one", "odd_even_split", "3 65535 4\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n   3\r\n\r\nContents of EVEN file\r\n\r\n", "", 0, {},
     {}, dialogue::Files{{"DATA", "\x03\0"s}, {"ODD", "\x03\0"s}, {"EVEN", ""}}},
    {"split_ten_takes_three_bytes_and_comes_back", "odd_even_split", "10 1000 -100 -1\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n\r\n\r\nContents of EVEN file\r\n\r\n  101000-100",
     "", 0, {}, {},
     dialogue::Files{{"DATA", "\r\n\0\xe8\x03\x9c\xff"s}, {"ODD", ""}, {"EVEN", "\r\n\0\xe8\x03\x9c\xff"s}}},
    {"split_byte_13_shifts_the_words_after_it", "odd_even_split", "5 13 8 -1\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n   5\r\n\r\nContents of EVEN file\r\n\r\n2048", "",
     0, {}, {}, dialogue::Files{{"DATA", "\x05\0\r\0\x08\0"s}, {"ODD", "\x05\0"s}, {"EVEN", "\0\x08"s}}},
    {"split_byte_26_ends_the_data", "odd_even_split", "5 26 8 -1\n",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n   5\r\n\r\nContents of EVEN file\r\n\r\n", "", 0,
     {}, {}, dialogue::Files{{"DATA", "\x05\0\x1a\0\x08\0"s}, {"ODD", "\x05\0"s}, {"EVEN", ""}}},
    {"split_no_input_at_all_stores_thirty_zeros", "odd_even_split", "",
     "Contents of DATA file\r\n\r\n\r\n\r\nContents of ODD file\r\n\r\n\r\n\r\nContents of EVEN file\r\n\r\n"
     "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"
     "   0   0   0",
     "", 0, {}, {}, dialogue::Files{{"DATA", std::string(60, '\0')}, {"ODD", ""}, {"EVEN", std::string(60, '\0')}}},
    {"split_data_that_cannot_be_created", "odd_even_split", "1 -1\n", "Contents of DATA file\r\n\r\n",
     "Cannot open file DATA.\r\n", 1, {}, {{"DATA/x", ""}}, dialogue::Files{{"DATA/x", ""}}},

    // ---- word_file_reader
    {"reader_test", "word_file_reader", "TEST\n", "\r\nInput filename\r\n" + test_listing, "", 0, {}, {},
     dialogue::Files{{"TEST", test_words}}},
    {"reader_data_of_thirty_words_lists_twenty", "word_file_reader", "DATA\n",
     "\r\nInput filename\r\n"
     "100\r\n101\r\n102\r\n103\r\n104\r\n105\r\n106\r\n107\r\n108\r\n109\r\n"
     "110\r\n111\r\n112\r\n113\r\n114\r\n115\r\n116\r\n117\r\n118\r\n119\r\n",
     "", 0, {}, {{"DATA", words_100_to_129}}, dialogue::Files{{"DATA", words_100_to_129}, {"TEST", test_words}}},
    {"reader_exactly_twenty_words_has_no_message", "word_file_reader", "W\n",
     "\r\nInput filename\r\n"
     "100\r\n101\r\n102\r\n103\r\n104\r\n105\r\n106\r\n107\r\n108\r\n109\r\n"
     "110\r\n111\r\n112\r\n113\r\n114\r\n115\r\n116\r\n117\r\n118\r\n119\r\n",
     "", 0, {}, {{"W", words_100_to_129.substr(0, 40)}},
     dialogue::Files{{"W", words_100_to_129.substr(0, 40)}, {"TEST", test_words}}},
    {"reader_empty_file", "word_file_reader", "E\n", "\r\nInput filename\r\n\r\nRan out of data.\r\n", "", 0, {},
     {{"E", ""}}, dialogue::Files{{"E", ""}, {"TEST", test_words}}},
    {"reader_word_minus_one_is_printed", "word_file_reader", "M\n",
     "\r\nInput filename\r\n-1\r\n5\r\n\r\nRan out of data.\r\n", "", 0, {}, {{"M", "\xff\xff\x05\0"s}},
     dialogue::Files{{"M", "\xff\xff\x05\0"s}, {"TEST", test_words}}},
    {"reader_text_file_two_characters_a_word_up_to_ctrl_z", "word_file_reader", "T.TXT\n",
     "\r\nInput filename\r\n26952\r\n24842\r\n\r\nRan out of data.\r\n", "", 0, {}, {{"T.TXT", "Hi\r\nab\x1azz"}},
     dialogue::Files{{"T.TXT", "Hi\r\nab\x1azz"}, {"TEST", test_words}}},
    {"reader_name_typed_wrong_first_then_in_other_case", "word_file_reader", "NOPE\ntest\n",
     "\r\nInput filename\r\n" + again + test_listing, "", 0, {}, {}, dialogue::Files{{"TEST", test_words}}},
    {"reader_name_ended_by_a_vertical_tab", "word_file_reader", "nosuch\vTEST\n",
     "\r\nInput filename\r\n" + again + test_listing, "", 0, {}, {}, dialogue::Files{{"TEST", test_words}}},
    {"reader_name_ended_by_a_form_feed", "word_file_reader", "nosuch\fTEST\n",
     "\r\nInput filename\r\n" + again + test_listing, "", 0, {}, {}, dialogue::Files{{"TEST", test_words}}},
    {"reader_input_ending_at_the_name_ends_the_run", "word_file_reader", "NOPE\n", "\r\nInput filename\r\n" + again,
     "", 0, {}, {}, dialogue::Files{{"TEST", test_words}}},
    {"reader_test_that_cannot_be_created", "word_file_reader", "TEST\n", "", "Cannot open file TEST.\r\n", 1, {},
     {{"TEST/x", ""}}, dialogue::Files{{"TEST/x", ""}}},

    // ---- argument_file
    {"arguments_text_aaa_bbb_ccc", "argument_file", "",
     "\r\nNo. of arguments in Command line = 5\r\n\r\nContents of TEXT file\r\n\r\nAAA BBB CCC \r\n\r\n" +
         argument_file_path + " \r\n TEXT \r\n       AAA \r\n            BBB \r\n                 CCC \r\n",
     "", 0, {"TEXT", "AAA", "BBB", "CCC"}, {{"TEXT", "OLD CONTENT OF TEXT"}}, dialogue::Files{{"TEXT", "AAA BBB CCC "}}},
    {"arguments_none", "argument_file", "",
     "\r\nNo. of arguments in Command line = 1\r\n\r\nContents of (null) file\r\n\r\n\r\n\r\n" + argument_file_path +
         " \r\n",
     "", 0, {}, {}, dialogue::Files{}},
    {"arguments_file_name_only", "argument_file", "",
     "\r\nNo. of arguments in Command line = 2\r\n\r\nContents of EMPTY file\r\n\r\n\r\n\r\n" + argument_file_path +
         " \r\nEMPTY \r\n",
     "", 0, {"EMPTY"}, {}, dialogue::Files{{"EMPTY", ""}}},
    {"arguments_quoted_word_with_a_blank", "argument_file", "",
     "\r\nNo. of arguments in Command line = 4\r\n\r\nContents of TEXT file\r\n\r\nx y \r\n\r\n" + argument_file_path +
         " \r\n TEXT \r\n       x y \r\n              z \r\n",
     "", 0, {"TEXT", "x y", "z"}, {}, dialogue::Files{{"TEXT", "x y z "}}},
    {"arguments_word_of_blanks_only_reads_nothing", "argument_file", "",
     "\r\nNo. of arguments in Command line = 3\r\n\r\nContents of T file\r\n\r\n \r\n\r\n" + argument_file_path +
         " \r\n    T \r\n           \r\n",
     "", 0, {"T", "  "}, {}, dialogue::Files{{"T", "   "}}},
    {"arguments_longer_word_comes_back_cut_to_fourteen", "argument_file", "",
     "\r\nNo. of arguments in Command line = 4\r\n\r\nContents of T file\r\n\r\nabcdefghijklmn v \r\n\r\n" +
         argument_file_path + " \r\n    T \r\nabcdefghijklmnopqrstu \r\n              v \r\n",
     "", 0, {"T", "abcdefghijklmnopqrstu", "v"}, {}, dialogue::Files{{"T", "abcdefghijklmnopqrstu v "}}},
    // A word holding a vertical tab or a form feed comes back as two words.
    {"arguments_word_holding_a_vertical_tab", "argument_file", "",
     "\r\nNo. of arguments in Command line = 4\r\n\r\nContents of F file\r\n\r\na b \r\n\r\n" + argument_file_path +
         " \r\n    F \r\n       a\vb \r\n              c \r\n",
     "", 0, {"F", "a\vb", "c"}, {}, dialogue::Files{{"F", "a\vb c "}}},
    {"arguments_word_holding_a_form_feed", "argument_file", "",
     "\r\nNo. of arguments in Command line = 4\r\n\r\nContents of F file\r\n\r\na b \r\n\r\n" + argument_file_path +
         " \r\n    F \r\n       a\fb \r\n              c \r\n",
     "", 0, {"F", "a\fb", "c"}, {}, dialogue::Files{{"F", "a\fb c "}}},
    {"arguments_longer_word_cut_up_to_a_form_feed", "argument_file", "",
     "\r\nNo. of arguments in Command line = 4\r\n\r\nContents of T file\r\n\r\nabcdefghijklmn v \r\n\r\n" +
         argument_file_path + " \r\n    T \r\nabcdefghijklmnopqrstu\fv \r\n              w \r\n",
     "", 0, {"T", "abcdefghijklmnopqrstu\fv", "w"}, {}, dialogue::Files{{"T", "abcdefghijklmnopqrstu\fv w "}}},
    {"arguments_missing_folder_in_the_name", "argument_file", "", "", "Cannot open file nodir/f.\r\n", 1,
     {"nodir/f", "w"}, {}, dialogue::Files{}},

    // ---- random_access
    {"random_ten_characters_then_ctrl_z", "random_access", "abcdefghij\x1a",
     "No. of characters entered = 10\r\nPosition of a is 0\r\nPosition of f is 5\r\n\r\njihgfedcba", "", 0, {}, {},
     dialogue::Files{{"RANDOM", "abcdefghij"}}},
    {"random_line_end_counts_two", "random_access", "abcdefghij\n\x1a",
     "No. of characters entered = 12\r\nPosition of a is 0\r\nPosition of f is 5\r\nPosition of \r\n is 10\r\n\r\n"
     "\r\njihgfedcba",
     "", 0, {}, {}, dialogue::Files{{"RANDOM", "abcdefghij\r\n"}}},
    {"random_backward_over_line_ends_prints_each_once", "random_access", "ab\ncd\n\n\x1a",
     "No. of characters entered = 10\r\nPosition of a is 0\r\nPosition of d is 5\r\n\r\n\r\n\r\ndc\r\nba", "", 0, {},
     {}, dialogue::Files{{"RANDOM", "ab\r\ncd\r\n\r\n"}}},
    {"random_empty_line_only", "random_access", "\n\x1a",
     "No. of characters entered = 2\r\nPosition of \r\n is 0\r\n\r\n\r\n", "", 0, {}, {},
     dialogue::Files{{"RANDOM", "\r\n"}}},
    {"random_five_characters", "random_access", "abcde\x1a",
     "No. of characters entered = 5\r\nPosition of a is 0\r\n\r\nedcba", "", 0, {}, {},
     dialogue::Files{{"RANDOM", "abcde"}}},
    {"random_empty_file", "random_access", "\x1a", "No. of characters entered = 0\r\n\r\n", "", 0, {},
     {{"RANDOM", "old"}}, dialogue::Files{{"RANDOM", ""}}},
    {"random_ctrl_z_mid_line_ends_the_input", "random_access", "abc\x1a" "def\nxyz\n",
     "No. of characters entered = 3\r\nPosition of a is 0\r\n\r\ncba", "", 0, {}, {},
     dialogue::Files{{"RANDOM", "abc"}}},
    {"random_byte_255_ends_the_input", "random_access", "\xe9" "b\xff" "cd\n",
     "No. of characters entered = 2\r\nPosition of \xe9 is 0\r\n\r\nb\xe9", "", 0, {}, {},
     dialogue::Files{{"RANDOM", "\xe9" "b"}}},
    {"random_file_that_cannot_be_created", "random_access", "abc\x1a", "", "Cannot open file RANDOM.\r\n", 1, {},
     {{"RANDOM/x", ""}}, dialogue::Files{{"RANDOM/x", ""}}},
};

// The fixture holds no state; the files a row needs travel inside the row. Its name differs from
// the fixture of the decision programs because GoogleTest tells suites apart by name, even when
// the classes sit in unnamed namespaces.
class Files : public testing::TestWithParam<Case> {};
// A new case needs just a new row, since this body takes all it checks from GetParam().
TEST_P(Files, Dialogue) { dialogue::check(GetParam()); }
// The lambda returns the row's name as the std::string GoogleTest asks for, giving names such as
// Programs/Files.Dialogue/reader_test. A repeated name, or one with a blank or a dash, is refused
// when the tests are registered.
INSTANTIATE_TEST_SUITE_P(Programs, Files, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
