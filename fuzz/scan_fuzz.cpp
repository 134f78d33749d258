// The input engine on input bytes from the fuzzer, checked against a simple
// model of what each conversion takes: the count, the stored value and what
// is left unread must agree, and no destination is written past its end (the
// destinations are heap blocks of exactly their size, watched by the address
// sanitizer).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "c16/c16.hpp"
#include "stream.hpp"

namespace {

// The first two bytes of a run pick a conversion and a destination size, and the rest is the input
// text. The model walks over a filtered copy of that text, predicting the count and, for all but
// the real conversions, the stored value, while its position marks what should stay unread. The
// engine then scans the raw bytes once from a memory stream, and what it left is drained with get.
// The two sides are compared only after both have finished, and a mismatch prints the counts and
// leftovers before aborting.
bool space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }
bool digit(int c) { return c >= '0' && c <= '9'; }

struct Model {
    std::string data;  // the characters the stream gives: CR dropped, up to a byte 26
    std::size_t at = 0;
    // The cast keeps a byte of 255 apart from the -1 that means the end of the data.
    int peek() const { return at < data.size() ? static_cast<unsigned char>(data[at]) : -1; }
    void skip_space()
    {
        while (peek() >= 0 && space(peek())) ++at;
    }
};

struct Conversion {
    const char* format;
    char kind;   // d, s, c, [, f
    int width;   // 0: none
    bool lower;  // the scanset [a-z ]
};

const Conversion conversions[] = {
    {"%d", 'd', 0, false}, {"%2d", 'd', 2, false}, {"%4d", 'd', 4, false}, {"%s", 's', 0, false},
    {"%5s", 's', 5, false}, {"%c", 'c', 1, false}, {"%3c", 'c', 3, false}, {"%15c", 'c', 15, false},
    {"%[a-z ]", '[', 0, true}, {"%[^\n]", '[', 0, false}, {"%f", 'f', 0, false}, {"%3f", 'f', 3, false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 2) return 0;
    const Conversion& conv = conversions[bytes[0] % (sizeof conversions / sizeof conversions[0])];
    // The size runs from 1 to 20, so even the smallest block can hold the closing NUL of a text
    // conversion.
    std::size_t room = 1 + bytes[1] % 20;
    const char* input = reinterpret_cast<const char*>(bytes + 2);
    std::size_t input_size = size - 2;

    Model m;
    for (std::size_t i = 0; i < input_size; ++i) {
        if (input[i] == '\r') continue;
        if (input[i] == 26) break;
        m.data.push_back(input[i]);
    }

    // What the model says the conversion takes.
    int expect_count = 0;
    std::string expect_chars;  // stored characters, for the text conversions
    std::int16_t expect_int = 0;
    bool check_value = false;
    switch (conv.kind) {
    case 'd': {
        m.skip_space();
        if (m.peek() < 0) {
            expect_count = -1;
            break;
        }
        int taken = 0;
        bool neg = false;
        // The sign uses up part of the width: %2d on "-12" takes "-1", stores -1 and leaves "2".
        if (m.peek() == '-' || m.peek() == '+') {
            neg = m.peek() == '-';
            ++m.at;
            ++taken;
        }
        // Unsigned arithmetic lets a long run of digits wrap without undefined behaviour. Only the
        // low 16 bits are kept at the end, so "70000" is expected to store 4464.
        std::uint32_t acc = 0;
        int digits = 0;
        while ((conv.width == 0 || taken < conv.width) && m.peek() >= 0 && digit(m.peek())) {
            acc = acc * 10 + static_cast<std::uint32_t>(m.peek() - '0');
            ++m.at;
            ++taken;
            ++digits;
        }
        // No digits: the end of the data there counts as the end of the input.
        bool room_left = conv.width == 0 || taken < conv.width;
        // A lone sign at the end of the data gives -1, while a sign followed by a letter gives 0
        // with the sign already taken.
        expect_count = digits ? 1 : (room_left && m.peek() < 0 ? -1 : 0);
        expect_int = static_cast<std::int16_t>(neg ? 0u - acc : acc);
        check_value = digits > 0;
        break;
    }
    case 's': {
        m.skip_space();
        if (m.peek() < 0) {
            expect_count = -1;
            break;
        }
        // One byte is held back for the NUL, and characters that do not fit stay unread. With a
        // block of 1 nothing is taken after the spaces, yet the count is still 1.
        while (m.peek() >= 0 && !space(m.peek()) && (conv.width == 0 || static_cast<int>(expect_chars.size()) < conv.width) &&
               expect_chars.size() < room - 1)
            expect_chars.push_back(m.data[m.at++]);
        expect_count = 1;
        check_value = true;
        break;
    }
    case 'c': {
        // This conversion skips no white space and adds no NUL, so it may fill the whole block:
        // %3c with room for 2 takes 2 characters.
        std::size_t want = static_cast<std::size_t>(conv.width) < room ? conv.width : room;
        if (m.peek() < 0) {
            expect_count = -1;
            break;
        }
        while (expect_chars.size() < want && m.peek() >= 0) expect_chars.push_back(m.data[m.at++]);
        expect_count = expect_chars.size() == want ? 1 : -1;  // ended inside the field
        check_value = true;
        break;
    }
    case '[': {
        if (m.peek() < 0) {
            expect_count = -1;
            break;
        }
        auto member = [&](int c) { return conv.lower ? ((c >= 'a' && c <= 'z') || c == ' ') : c != '\n'; };
        while (m.peek() >= 0 && member(m.peek()) && expect_chars.size() < room - 1) expect_chars.push_back(m.data[m.at++]);
        // An empty result counts as 0, whether the first character is outside the set or the block
        // has room only for the NUL.
        expect_count = expect_chars.empty() ? 0 : 1;
        check_value = true;
        break;
    }
    case 'f': {
        m.skip_space();
        if (m.peek() < 0) {
            expect_count = -1;
            break;
        }
        int taken = 0;
        auto more = [&] { return conv.width == 0 || taken < conv.width; };
        auto take = [&] { ++m.at, ++taken; };
        int digits = 0;
        if (m.peek() == '-' || m.peek() == '+') take();
        while (more() && m.peek() >= 0 && digit(m.peek())) take(), ++digits;
        if (more() && m.peek() == '.') {
            take();
            while (more() && m.peek() >= 0 && digit(m.peek())) take(), ++digits;
        }
        // The exponent letter is taken as soon as digits have come before it, even if no exponent
        // digits follow: "1ex" counts as a number and leaves "x".
        if (digits && more() && (m.peek() == 'e' || m.peek() == 'E')) {
            take();
            if (more() && (m.peek() == '-' || m.peek() == '+')) take();
            while (more() && m.peek() >= 0 && digit(m.peek())) take();
        }
        // For reals just the count and the unread text are predicted; check_value stays false, so
        // the stored number is not compared.
        expect_count = digits ? 1 : (more() && m.peek() < 0 ? -1 : 0);
        break;
    }
    }

    // What the engine does.
    c16::FILE* fp = c16::detail::open_memory(input, input_size, nullptr);
    char* dest = static_cast<char*>(std::malloc(room));
    // The filler is not zero, so a NUL that the engine failed to write shows up in the comparison.
    std::memset(dest, 0x55, room);
    c16::Int i;
    c16::Float f;
    c16::detail::ScanDest d{};
    if (conv.kind == 'd')
        d = {c16::detail::ScanClass::integer, &i, sizeof i};
    else if (conv.kind == 'f')
        d = {c16::detail::ScanClass::float_real, &f, sizeof f};
    else
        d = {c16::detail::ScanClass::char_array, dest, room};
    int count = c16::detail::vscan(fp, conv.format, std::strlen(conv.format), &d, 1);
    std::string rest;
    // Draining has to come before the stream is closed, and get applies the same filtering that
    // the model's data went through.
    for (int c; (c = fp->get()) >= 0;) rest.push_back(static_cast<char>(c));
    c16::detail::close_memory(fp);

    // The value is looked at only once the count and the unread text agree.
    bool ok = count == expect_count && rest == m.data.substr(m.at);
    if (ok && check_value) {
        if (conv.kind == 'd') ok = i.value() == expect_int;
        if (conv.kind == 's' || conv.kind == '[')
            ok = std::string(dest, expect_chars.size()) == expect_chars && dest[expect_chars.size()] == 0;
        if (conv.kind == 'c') ok = std::string(dest, expect_chars.size()) == expect_chars;
    }
    std::free(dest);
    if (!ok) {
        std::fprintf(stderr, "%s: count %d (model %d), rest \"%s\" (model \"%s\")\n", conv.format, count, expect_count,
                     rest.c_str(), m.data.substr(m.at).c_str());
        std::abort();
    }
    return 0;
}
