// The pointer programs: addresses, pointer parameters, records, a function
// pointer, a reallocated heap buffer and a linked list.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "runner.hpp"

namespace {

using dialogue::Case;

// The data space: the heap starts at 0x0800, the stack takes the top 4 KB, and
// C16_DATA_SPACE sets the size of the space, so the heap holds that size
// minus 0x1800 bytes.
std::string heap_of(unsigned bytes) { return std::to_string(0x1800 + bytes); }

const std::string space_refused = "C16_DATA_SPACE takes a number of bytes from 0 to 65536.\r\n";

// Shown before each number is read. Every expected line end in this file is CR LF, although the
// typed input uses a bare LF.
const std::string prompt = "Input a number\r\n(type -999 at end): ";
// A run shows one prompt per attempted read, and the read that ends the list counts too: three
// numbers and -999 need prompts(4), and an empty input still needs prompts(1). Nothing separates
// the prompts, because the typed text comes through a pipe and is not echoed.
std::string prompts(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += prompt;
    return s;
}

// The table program reads its three products without prompting, so the two headings follow each
// other directly in the captured output.
const std::string product_head = "INPUT\r\n\r\n\r\nOUTPUT\r\n\r\n";
// The row for a product whose name could not be read: 20 blank columns for the name, then 0 and
// 0.00. An input that stops early still gives three rows, the missing ones in this form.
const std::string empty_product = "                         0       0.00\r\n";

// The first word has 9 letters and a terminator, exactly the 10 bytes of the first buffer; the
// second needs 12 bytes and so depends on the larger one.
const std::string resize_normal =
    "Buffer of size 10 created \r\n"
    "\r\n"
    "Buffer contains: HYDERABAD \r\n"
    " \r\n"
    "Buffer size modified. \r\n"
    "\r\n"
    "Buffer still contains: HYDERABAD \r\n"
    "\r\n"
    "Buffer now contains: SECUNDERBAD \r\n";
// Shares its first three lines with the normal run, and the fourth opens with the same single
// blank in both. The old contents are not printed again after the failure.
const std::string resize_until_realloc =
    "Buffer of size 10 created \r\n"
    "\r\n"
    "Buffer contains: HYDERABAD \r\n"
    " Reallocation failed. \r\n";

const Case cases[] = {
    {"swap", "pointer_swap", "",
     "Before exchange  : x = 100   y = 200\r\n\r\nAfter exchange   : x = 200   y = 100\r\n\r\n"},

    // Names padded to 20 columns or printed whole; numbers keep their low 16 bits.
    {"products_one_per_line", "product_table", "Fan 101 2.5\nRefrigerator_double_door 70000 15000.75\nTV 65535 -3\n",
     product_head +
         "Fan                    101       2.50\r\n"
         "Refrigerator_double_door  4464   15000.75\r\n"
         "TV                      -1      -3.00\r\n"},
    {"products_on_one_line", "product_table", "Pen 40000 1234567.891 Ink 32767 0.005\tCap\n-32768\n\n99.999\n",
     product_head +
         "Pen                  -25536 1234567.89\r\n"
         "Ink                  32767       0.01\r\n"
         "Cap                  -32768     100.00\r\n"},
    {"products_longest_names", "product_table",
     "N23456789012345678901234567890123456789 1 1\nABCDEFGHIJKLMNOPQRST 2 2\nABCDEFGHIJKLMNOPQRS 3 3\n",
     product_head +
         "N23456789012345678901234567890123456789     1       1.00\r\n"
         "ABCDEFGHIJKLMNOPQRST     2       2.00\r\n"
         "ABCDEFGHIJKLMNOPQRS      3       3.00\r\n"},
    // A 40-letter name keeps its first 39; the 40th is left for the next read.
    {"products_name_too_long", "product_table", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ 7 1.5\nPen 3 0.25\n",
     product_head +
         "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHI     0       0.00\r\n"
         "J                        7       1.50\r\n"
         "Pen                      3       0.25\r\n"},
    {"products_input_ends", "product_table", "Fan 1", product_head + "Fan                      1       0.00\r\n" + empty_product + empty_product},
    {"products_no_input", "product_table", "", product_head + empty_product + empty_product + empty_product},

    {"function_tables", "function_table", "",
     "Table of y(x) = 2*x*x-x+1\r\n\r\n"
     " 0.00      1.0000\r\n"
     " 0.50      1.0000\r\n"
     " 1.00      2.0000\r\n"
     " 1.50      4.0000\r\n"
     " 2.00      7.0000\r\n"
     "\r\nTable of cos(x)\r\n\r\n"
     " 0.00      1.0000\r\n"
     " 0.50      0.8776\r\n"
     " 1.00      0.5403\r\n"
     " 1.50      0.0707\r\n"
     " 2.00     -0.4161\r\n"
     " 2.50     -0.8011\r\n"
     " 3.00     -0.9900\r\n"},

    {"resize", "buffer_resize", "", resize_normal},
    {"resize_heap_just_big_enough", "buffer_resize", "", resize_normal, "", 0, {}, {}, {}, {{"C16_DATA_SPACE", heap_of(15)}}},
    {"resize_malloc_fails", "buffer_resize", "", "malloc failed.\r\n", "", 1, {}, {}, {}, {{"C16_DATA_SPACE", heap_of(9)}}},
    {"resize_realloc_fails", "buffer_resize", "", resize_until_realloc, "", 1, {}, {}, {}, {{"C16_DATA_SPACE", heap_of(14)}}},
    {"resize_realloc_fails_at_10", "buffer_resize", "", resize_until_realloc, "", 1, {}, {}, {}, {{"C16_DATA_SPACE", heap_of(10)}}},

    {"list_three", "list_build_count", "1\n2\n3\n-999\n",
     prompts(4) + "\r\n1-->2-->3-->-999\r\n\r\nNumber of items = 3 \r\n"},
    {"list_end_first", "list_build_count", "-999\n", prompts(1) + "\r\n\r\n\r\nNumber of items = 0 \r\n"},
    {"list_one", "list_build_count", "5\n-999\n", prompts(2) + "\r\n5-->-999\r\n\r\nNumber of items = 1 \r\n"},
    {"list_negatives", "list_build_count", "-5 -32768 -1000\n-999\n",
     prompts(4) + "\r\n-5-->-32768-->-1000-->-999\r\n\r\nNumber of items = 3 \r\n"},
    {"list_64537_is_the_end", "list_build_count", "1 64537 7\n", prompts(2) + "\r\n1-->-999\r\n\r\nNumber of items = 1 \r\n"},
    {"list_ordinary_values", "list_build_count", "0 -998 -999abc\n",
     prompts(3) + "\r\n0-->-998-->-999\r\n\r\nNumber of items = 2 \r\n"},
    {"list_input_ends", "list_build_count", "1 2", prompts(3) + "\r\n1-->2-->-999\r\n\r\nNumber of items = 2 \r\n"},
    {"list_no_input", "list_build_count", "", prompts(1) + "\r\n\r\n\r\nNumber of items = 0 \r\n"},
    {"list_entry_not_a_number", "list_build_count", "1 x 3 -999\n",
     prompts(2) + "\r\n1-->-999\r\n\r\nNumber of items = 1 \r\n"},
    // A node takes 16 bytes here (an int, padding, a pointer): three fit in 48.
    {"list_heap_full", "list_build_count", "1 2 3 4 -999\n",
     prompts(3) + "\r\nNo memory left for 3: the list ends here.\r\n\r\n1-->2-->-999\r\n\r\nNumber of items = 2 \r\n", "",
     0, {}, {}, {}, {{"C16_DATA_SPACE", heap_of(48)}}},
    {"list_no_room_for_head", "list_build_count", "1 -999\n", "No memory left for a list.\r\n", "", 1, {}, {}, {},
     {{"C16_DATA_SPACE", heap_of(15)}}},

    // A size that is not a number of bytes up to 65536 ends the run before the
    // program starts: nothing read, nothing printed but the one line.
    {"space_not_a_number", "list_build_count", "1 -999\n", "", space_refused, 2, {}, {}, {}, {{"C16_DATA_SPACE", "abc"}}},
    {"space_too_large", "list_build_count", "1 -999\n", "", space_refused, 2, {}, {}, {}, {{"C16_DATA_SPACE", "99999999"}}},
    {"space_one_too_large", "list_build_count", "1 -999\n", "", space_refused, 2, {}, {}, {}, {{"C16_DATA_SPACE", "65537"}}},
    {"space_empty", "list_build_count", "1 -999\n", "", space_refused, 2, {}, {}, {}, {{"C16_DATA_SPACE", ""}}},
    {"space_signed", "list_build_count", "1 -999\n", "", space_refused, 2, {}, {}, {}, {{"C16_DATA_SPACE", "+4096"}}},
    {"space_full_size", "list_build_count", "1 -999\n", prompts(2) + "\r\n1-->-999\r\n\r\nNumber of items = 1 \r\n", "",
     0, {}, {}, {}, {{"C16_DATA_SPACE", "65536"}}},
};

// The fixture only carries the parameter type; each row of the table becomes one test through
// dialogue::check.
class Pointers : public testing::TestWithParam<Case> {};
TEST_P(Pointers, Dialogue) { dialogue::check(GetParam()); }
// GoogleTest builds the test's name from the row's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, Pointers, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 64 KB data space of the full size: a list of 16-byte nodes fills its
// 0xE800 bytes of heap with 3712 nodes; the value that would need a 3713th
// ends the list in the last node.
TEST(PointersList, ListExhaustsTheWholeHeap)
{
    // The input has no -999: 5000 numbers are more than the heap can take, so the list must end
    // through lack of memory and not through the input.
    std::string input, list;
    for (int i = 1; i <= 5000; ++i) input += std::to_string(i) + "\n";
    // 0xE800 is 59392, and 59392 / 16 = 3712. The last node holds the closing -999, so the loop
    // below stops at 3711.
    const int nodes = 0xE800 / 16;
    for (int i = 1; i < nodes; ++i) list += std::to_string(i) + "-->";
    // The program asks 3712 times and names 3712 as the number it has no room for, while the count
    // of items is 3711, because the node with -999 is not counted.
    std::string expected = prompts(nodes) + "\r\nNo memory left for " + std::to_string(nodes) +
                           ": the list ends here.\r\n\r\n" + list + "-999\r\n\r\nNumber of items = " +
                           std::to_string(nodes - 1) + " \r\n";
    // Running out of memory after the first node must still end with status 0, unlike a failure to
    // make the first node, which gives 1 in the table above.
    auto o = dialogue::run("list_build_count", input);
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    // A plain comparison under EXPECT_TRUE keeps a failure short: EXPECT_EQ would print both
    // strings, and the expected one alone is over 130 KB.
    EXPECT_TRUE(o.out == expected) << "got " << o.out.size() << " bytes, expected " << expected.size()
                                   << "; the last ones: " << dialogue::visible(o.out.substr(o.out.size() - 120));
}

// ------------------------------------------------------------ addresses

// Runs a program twice, checks that both runs print the same, matches the
// output against `shape` and gives the numbers its groups caught. Each is an
// offset in the data space: in a space of half the size an address in static
// data stays where it was and one on the stack moves down with the top.
std::vector<unsigned> addresses(const char* program, const std::string& shape)
{
    // The first run supplies the numbers, the second shows that they do not vary from run to run,
    // and the third shows which region each one belongs to.
    auto first = dialogue::run(program, "");
    auto second = dialogue::run(program, "");
    dialogue::Options half_space;
    // 32768 is 0x8000, half of 0x10000, so the top of the stack comes down by 0x8000.
    half_space.env = {{"C16_DATA_SPACE", "32768"}};
    auto half = dialogue::run(program, "", half_space);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(dialogue::visible(first.out), dialogue::visible(second.out)) << "two runs of " << program;
    // The matches hold iterators into first.out and half.out, so both strings must stay alive and
    // unchanged while the groups are read.
    std::smatch m, h;
    std::vector<unsigned> n;
    // regex_match needs the whole output to fit, so the shape checks the fixed text too, and a
    // literal bracket in it has to be escaped.
    if (!std::regex_match(first.out, m, std::regex(shape)) || !std::regex_match(half.out, h, std::regex(shape))) {
        ADD_FAILURE() << program << " printed:\n" << dialogue::visible(first.out) << "\nand in half the space:\n"
                      << dialogue::visible(half.out);
        // The empty vector makes the caller's ASSERT_EQ on the size stop the test before it
        // indexes the result.
        return n;
    }
    // Group 0 is the whole match, so the caught numbers start at 1 and land in n one place lower.
    for (std::size_t i = 1; i < m.size(); ++i) {
        unsigned long v = std::stoul(m[i].str()), w = std::stoul(h[i].str());
        // A stack address such as 0xF100 has to come back as 0x7100. A number from 0x0800 to
        // 0x7FFF wraps round in the subtraction and fails, so only static and stack addresses can
        // pass.
        EXPECT_EQ(w, v < 0x0800 ? v : v - 0x8000) << "number " << i << " in half the space";
        n.push_back(static_cast<unsigned>(v));
    }
    return n;
}

// Locals of main live on the stack, in the top 4 KB of the space.
void expect_on_stack(unsigned a) { EXPECT_GE(a, 0xF000u) << a << " is not on the stack"; }

TEST(PointersAddresses, PointerAddress)
{
    auto n = addresses("pointer_address",
                       "Value of x is 10\r\n\r\n"
                       "10 is stored at addr (\\d+)\r\n"
                       "10 is stored at addr (\\d+)\r\n"
                       "10 is stored at addr (\\d+)\r\n"
                       "10 is stored at addr (\\d+)\r\n"
                       "(\\d+) is stored at addr (\\d+)\r\n"
                       "10 is stored at addr (\\d+)\r\n"
                       "\r\nNow x = 25\r\n");
    ASSERT_EQ(n.size(), 7u);
    // The fifth line prints the pointer's contents and then where the pointer itself lies, which
    // puts its own address in n[5]; the number before it, n[4], must again be the address of x.
    unsigned x = n[0], ptr = n[5], y = n[6];
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(n[i], x) << "number " << i + 1 << " is the address of x";
    EXPECT_NE(x, y);
    EXPECT_NE(x, ptr);
    EXPECT_NE(y, ptr);
    for (unsigned a : {x, y, ptr}) expect_on_stack(a);
}

TEST(PointersAddresses, PointerExpressions)
{
    auto n = addresses("pointer_expressions",
                       "Address of a = (\\d+)\r\n"
                       "Address of b = (\\d+)\r\n"
                       "\r\n"
                       "a = 12, b = 4\r\n"
                       "x = 42, y = 9\r\n"
                       "\r\na = 2, b = 7, z = 8\r\n");
    ASSERT_EQ(n.size(), 2u);
    unsigned a = n[0], b = n[1];
    // The larger minus the smaller, because the order of the two locals is not fixed and an
    // unsigned difference taken the wrong way round would wrap to a huge value and pass. An int
    // takes 2 bytes.
    EXPECT_GE(a > b ? a - b : b - a, 2u) << "two ints do not overlap";
    expect_on_stack(a);
    expect_on_stack(b);
}

TEST(PointersAddresses, ArrayPointerSum)
{
    std::string shape = "Element   Value   Address\r\n\r\n";
    const char* values[] = {"5", "9", "6", "3", "7"};
    for (int i = 0; i < 5; ++i)
        shape += "x\\[" + std::to_string(i) + "\\]       " + values[i] + "       (\\d+)\r\n";
    // 5 + 9 + 6 + 3 + 7 = 30. The two groups added here come sixth and seventh, in n[5] and n[6].
    shape += "\r\nSum    =  30\r\n\r\n&x\\[0\\]  =  (\\d+)\r\n\r\np      =  (\\d+)\r\n";
    auto n = addresses("array_pointer_sum", shape);
    ASSERT_EQ(n.size(), 7u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(n[i], n[i - 1] + 2) << "row " << i << " is one int above the row before";
    EXPECT_EQ(n[5], n[0]) << "&x[0] is the first row's address";
    // Five elements of 2 bytes give 10.
    EXPECT_EQ(n[6], n[0] + 10) << "p ends one past the last element";
    expect_on_stack(n[0]);
}

TEST(PointersAddresses, StringLength)
{
    std::string shape = "DELHI\r\n";
    // Each letter gets its own line and group, so n[i] is the address of the letter at index i.
    for (char c : std::string("DELHI")) shape += std::string(1, c) + " is stored at address (\\d+)\r\n";
    shape += "\r\nLength of the string = 5\r\n";
    auto n = addresses("string_length", shape);
    ASSERT_EQ(n.size(), 5u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(n[i], n[i - 1] + 1) << "character " << i << " is one above the one before";
    // Being below 0x0800 also means that addresses() required these numbers to be the same in the
    // smaller space.
    EXPECT_LT(n[0], 0x0800u) << "a string literal lies in static data, below the heap";
}

}  // namespace
