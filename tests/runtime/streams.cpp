// File streams: text translation, positions, Ctrl-Z, appends, the stream
// limit, words, names that differ only in case, and devices that cannot seek.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "c16/c16.hpp"
#include "print_to_memory.hpp"
#include "stream.hpp"

namespace {

namespace fs = std::filesystem;

class Streams : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.dir().empty()); }

    std::string path(const std::string& name) const { return folder_.path(name); }
    void put_bytes(const std::string& name, const std::string& bytes) const { folder_.put(name, bytes); }
    std::string bytes_of(const std::string& name) const { return folder_.bytes_of(name); }
    // Every character getc gives until the end of the data.
    static std::string read_all(c16::FILE* fp)
    {
        std::string s;
        for (int c; (c = c16::getc(fp)) != EOF;) s += static_cast<char>(c);
        return s;
    }

    TestFolder folder_;
};

TEST_F(Streams, NewlineIsWrittenAsCrLf)
{
    c16::FILE* fp = c16::fopen(path("f").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "a\nb %d\n", c16::Int(7));
    c16::putc('\n', fp);
    c16::putc('c', fp);
    // The position counts the added CRs: "a\r\nb 7\r\n" is 8 bytes, the lone newline makes it 10
    // and 'c' 11, although only 8 characters were given.
    EXPECT_EQ(c16::ftell(fp), 11);
    EXPECT_EQ(c16::fclose(fp), 0);
    EXPECT_EQ(bytes_of("f"), "a\r\nb 7\r\n\r\nc");
}

// A newline is written as CR LF wherever it falls against the edge of the
// stream's 32 KB buffer (the CR its last byte, the LF the first of the next,
// or both on either side), by every way a program writes one: compared with
// the text turned into CR LF one byte at a time.
TEST_F(Streams, ANewlineAtTheBuffersEdgeIsWrittenAsCrLf)
{
    // A format must be a literal: the text is one, used as the format and as a string.
#define C16_LONG_TEXT "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\neleven\ntwelve\nthirteen\nfourteen\n"
    static const char long_text[] = C16_LONG_TEXT;
    struct Way {
        const char* name;
        std::string text;  // what it writes, before the translation
        void (*write)(c16::FILE* fp);
    };
    const Way ways[] = {
        {"putc", "\n", [](c16::FILE* fp) { c16::putc('\n', fp); }},
        {"putw", "\n\n", [](c16::FILE* fp) { c16::putw(c16::Int(0x0A0A), fp); }},
        {"text", "ab\ncd\n", [](c16::FILE* fp) { c16::fprintf(fp, "ab\ncd\n"); }},
        {"long_text", long_text,
         [](c16::FILE* fp) { c16::fprintf(fp, C16_LONG_TEXT); }},
        {"%c", "\n", [](c16::FILE* fp) { c16::fprintf(fp, "%c", '\n'); }},
        {"%s", "ab\ncd", [](c16::FILE* fp) { c16::fprintf(fp, "%s", "ab\ncd"); }},
        {"%s_long", long_text, [](c16::FILE* fp) { c16::fprintf(fp, "%s", long_text); }},
        {"%-6s", "\n     |", [](c16::FILE* fp) { c16::fprintf(fp, "%-6s|", "\n"); }},
    };
#undef C16_LONG_TEXT
    const std::size_t edge = c16::FILE::capacity;
    for (const Way& w : ways) {
        std::string crlf;
        for (char c : w.text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
        int failures = 0;
        for (std::size_t before = edge - 2 * crlf.size(); before <= edge + 1; ++before) {
            std::string sink;
            c16::FILE* fp = c16::detail::open_memory(nullptr, 0, &sink);
            for (std::size_t i = 0; i < before; ++i) c16::putc('x', fp);
            w.write(fp);
            c16::detail::close_memory(fp);
            const std::string want = std::string(before, 'x') + crlf;
            if (sink != want && ++failures <= 3)
                ADD_FAILURE() << w.name << " after " << before << " bytes, the last written:\n  got  \""
                              << visible(sink.substr(sink.size() < 100 ? 0 : sink.size() - 100)) << "\"\n  want \""
                              << visible(want.substr(want.size() - 100)) << "\"";
        }
    }
}

TEST_F(Streams, ReadingDropsEveryCr)
{
    put_bytes("f", "a\r\nb\rc\n\r\r\nd");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), "a\nbc\n\nd");
    EXPECT_EQ(c16::feof(fp), 1);
    // Dropped CRs still count: the file is 11 bytes long while 7 characters were read from it.
    EXPECT_EQ(c16::ftell(fp), 11);
    c16::fclose(fp);
}

TEST_F(Streams, ALineEndTakesTwoPositionsAndReadsAsOneNewlineFromEither)
{
    put_bytes("f", "ab\r\ncd");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    struct Row {
        long at;
        int c;
        long after;
    };
    // In "ab\r\ncd" the CR is at 2 and the LF at 3. A read at 2 skips the CR and takes the LF, a
    // read at 3 takes the LF directly, and both end at 4. The last row goes back to 0 and leaves
    // the position at 1, which the relative seek below relies on.
    const Row rows[] = {{1, 'b', 2}, {2, '\n', 4}, {3, '\n', 4}, {4, 'c', 5}, {5, 'd', 6}, {0, 'a', 1}};
    for (const Row& r : rows) {
        ASSERT_EQ(c16::fseek(fp, c16::Long(r.at), 0), 0) << r.at;
        EXPECT_EQ(c16::ftell(fp), r.at);
        EXPECT_EQ(c16::getc(fp), r.c) << "read at " << r.at;
        EXPECT_EQ(c16::ftell(fp), r.after) << "read at " << r.at;
    }
    // From the current position and from the end.
    ASSERT_EQ(c16::fseek(fp, c16::Long(-1L), 1), 0);
    EXPECT_EQ(c16::getc(fp), 'a');
    // Three back from the end of 6 bytes is 3, the LF itself, so the read gives a newline and ends
    // at 4.
    ASSERT_EQ(c16::fseek(fp, c16::Long(-3L), 2), 0);
    EXPECT_EQ(c16::getc(fp), '\n');
    EXPECT_EQ(c16::ftell(fp), 4);
    c16::fclose(fp);
}

TEST_F(Streams, ANumberEndedByALineEndLeavesThePositionAtTheCr)
{
    put_bytes("f", "7\r\nx");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    c16::Int n;
    EXPECT_EQ(c16::fscanf(fp, "%d", &n), 1);
    // The scan has to read past the 7 to learn that the number is over, and gives the newline
    // back. Giving back one byte would leave the position at 2, on the LF; the whole line end is
    // given back, so it is 1, on the CR.
    EXPECT_EQ(c16::ftell(fp), 1);
    EXPECT_EQ(c16::getc(fp), '\n');
    EXPECT_EQ(c16::ftell(fp), 3);
    c16::fclose(fp);
}

TEST_F(Streams, ALineEndAcrossTheBufferEdgeReadsAsOneNewline)
{
    const std::size_t edge = c16::FILE::capacity;
    // Puts the CR at offset edge - 1, the last byte of the first buffer, and the LF at offset
    // edge, the first byte of the next. The newline can then be read only by carrying on from one
    // buffer into the other.
    std::string bytes(edge - 1, 'x');
    bytes += "\r\nyz";
    put_bytes("f", bytes);
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(c16::fseek(fp, c16::Long(static_cast<long>(edge - 2)), 0), 0);
    EXPECT_EQ(read_all(fp), "x\nyz");
    ASSERT_EQ(c16::fseek(fp, c16::Long(static_cast<long>(edge - 1)), 0), 0);
    EXPECT_EQ(c16::getc(fp), '\n');
    EXPECT_EQ(c16::ftell(fp), static_cast<long>(edge + 1));
    c16::fclose(fp);
}

// Positions around line ends at the edges of the stream's 32 KB window. A
// read that ends on a line end gives it back, and the position is where the
// line end starts however its bytes fall across windows: read forward from
// the start (the first window ends at 32768), or after a backward seek, which
// loads a window ending just after the seek's target.
constexpr long window = static_cast<long>(c16::FILE::capacity);

// One row describes a file, a way to get to `from`, one read, and the state expected after it. For
// the backward rows `from` must not lie beyond window_end, since the second seek is meant to stay
// in the window that the first one loaded.
struct EdgeCase {
    const char* name;
    long at;           // where `text` starts; 'a' bytes before it, 'z' bytes after
    std::string text;
    long window_end;   // -1: reached by getc from the start; else the last byte
                       // of the window a backward seek loads, then a seek to `from`
    long from;         // where the read starts
    const char* read;  // "getc", or the fscanf conversion
    std::string got;
    long after;        // ftell after the read
    int next;          // what getc gives then
    long after_next;
};

std::string cr_run(std::size_t n) { return std::string(n, '\r'); }

// Take crs_longer_than_a_window: the 7 is at window - 10, the CRs start at window - 9 and there
// are window + 20 of them, so the LF is at 2 * window + 11. After "%d" the position must be back
// at window - 9, more than a whole window before the LF, and the next getc must end at 2 * window
// + 12.
const EdgeCase edge_cases[] = {
    // The first window: [0, 32768).
    {"cr_last_lf_first", window - 2, "7\r\n8", -1, window - 2, "%d", "7", window - 1, '\n', window + 1},
    {"getc_at_the_last_cr", window - 2, "7\r\n8", -1, window - 1, "getc", "\n", window + 1, '8', window + 2},
    {"digit_last_cr_first", window - 1, "7\r\n8", -1, window - 1, "%d", "7", window, '\n', window + 2},
    {"crs_across_the_edge", window - 3, "7\r\r\r\n8", -1, window - 3, "%d", "7", window - 2, '\n', window + 2},
    {"crs_up_to_the_edge", window - 4, "7\r\r\r\n8", -1, window - 4, "%d", "7", window - 3, '\n', window + 1},
    {"word_then_cr_last", window - 5, "word\r\nx", -1, window - 5, "%s", "word", window - 1, '\n', window + 1},
    {"real_then_cr_last", window - 4, "2.5\r\nx", -1, window - 4, "%f", "2.5", window - 1, '\n', window + 1},
    {"crs_longer_than_a_window", window - 10, "7" + cr_run(window + 20) + "\n8", -1, window - 10, "%d", "7",
     window - 9, '\n', 2 * window + 12},
    {"crs_from_the_edge_longer_than_a_window", window - 1, "7" + cr_run(window + 3) + "\n8", -1, window - 1, "%d",
     "7", window, '\n', 2 * window + 4},
    // After a backward seek: windows ending anywhere.
    {"back_cr_last", 50000, "7\r\n8", 50001, 50000, "%d", "7", 50001, '\n', 50003},
    {"back_crs_across_the_edge", 60000, "7\r\r\r\n8", 60002, 60000, "%d", "7", 60001, '\n', 60005},
    {"back_getc_at_the_last_cr", 45000, "x\r\ny", 45001, 45001, "getc", "\n", 45003, 'y', 45004},
    {"back_digit_last", 40000, "7\r\n8", 40000, 40000, "%d", "7", 40001, '\n', 40003},
    {"back_word_then_cr_last", 41000, "pen\r\n", 41003, 41000, "%s", "pen", 41003, '\n', 41005},
    {"back_crs_longer_than_a_window", 70000, "7" + cr_run(window + 5) + "\n8", 70003, 70000, "%d", "7", 70001, '\n',
     70000 + window + 7},
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// EdgeCase. Failure messages then show the name of the row instead of its fields.
void PrintTo(const EdgeCase& e, std::ostream* os) { *os << e.name; }

// Streams already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WindowEdges : public Streams, public testing::WithParamInterface<EdgeCase> {};

TEST_P(WindowEdges, PositionsAreWhereTheLineEndStarts)
{
    const EdgeCase& e = GetParam();
    put_bytes("f", std::string(static_cast<std::size_t>(e.at), 'a') + e.text + std::string(100, 'z'));
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    if (e.window_end < 0) {
        // Reading byte by byte, without a seek, makes the windows follow one another from offset
        // 0, which the rows with window_end -1 count on.
        for (long i = 0; i < e.from; ++i) ASSERT_NE(c16::getc(fp), EOF);
    } else {
        // Reads the last byte of the file first, so that the seek to window_end goes backward. The
        // 100 'z' bytes after the text keep that last byte beyond the place under test.
        ASSERT_EQ(c16::fseek(fp, c16::Long(-1L), 2), 0);
        EXPECT_EQ(c16::getc(fp), 'z');
        ASSERT_EQ(c16::fseek(fp, c16::Long(e.window_end), 0), 0);
        ASSERT_EQ(c16::fseek(fp, c16::Long(e.from), 0), 0);
    }
    // Checked before the read, so that a failure further down speaks of the read and not of the
    // way the stream got there.
    ASSERT_EQ(c16::ftell(fp).value(), e.from);
    std::string got;
    if (std::string(e.read) == "getc") {
        got = std::string(1, static_cast<char>(c16::getc(fp)));
    } else if (std::string(e.read) == "%d") {
        c16::Int n;
        EXPECT_EQ(c16::fscanf(fp, "%d", &n), 1);
        got = std::to_string(n.value());
    } else if (std::string(e.read) == "%s") {
        char word[16] = "";
        EXPECT_EQ(c16::fscanf(fp, "%s", word), 1);
        got = word;
    } else {
        c16::Float x;
        EXPECT_EQ(c16::fscanf(fp, "%f", &x), 1);
        // 2.5 has an exact binary form, so comparing for equality is sound here.
        got = x.stored() == 2.5f ? "2.5" : "not 2.5";
    }
    EXPECT_EQ(got, e.got);
    EXPECT_EQ(c16::ftell(fp).value(), e.after);
    EXPECT_EQ(c16::getc(fp), e.next);
    EXPECT_EQ(c16::ftell(fp).value(), e.after_next);
    c16::fclose(fp);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. The other tables follow the same rule.
INSTANTIATE_TEST_SUITE_P(Table, WindowEdges, testing::ValuesIn(edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Streams, StepsBackwardThroughALargeFileReadEveryByte)
{
    std::string bytes;
    // 70000 bytes span more than two windows. The letters repeat every 23 bytes, and 32768 leaves
    // 16 when divided by 23, so a byte taken one whole window away from its place would be a
    // different letter.
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>('a' + i % 23);
    put_bytes("f", bytes);
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(c16::fseek(fp, c16::Long(-1L), 2), 0);
    std::string back;
    // Each getc moves one forward and each seek two back, so the loop steps down by one byte.
    // After byte 0 the position is 1, and a seek of -2 would give -1: it fails, ends the loop and
    // leaves the position at 1.
    do
        back += static_cast<char>(c16::getc(fp));
    while (c16::fseek(fp, c16::Long(-2L), 1) == 0);
    EXPECT_EQ(back, std::string(bytes.rbegin(), bytes.rend()));
    EXPECT_EQ(c16::ftell(fp), 1);
    c16::fclose(fp);
}

TEST_F(Streams, CtrlZEndsTheDataUntilTheNextSeek)
{
    // The literal is split because 'c' and 'd' are hex digits and would otherwise become part of
    // the \x1a escape. Ctrl-Z is at offset 2, so "cd" begins at 3.
    put_bytes("f", "ab\x1a" "cd 12");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), "ab");
    EXPECT_EQ(c16::feof(fp), 1);
    EXPECT_EQ(c16::getc(fp), EOF);
    // The position stays on the Ctrl-Z instead of passing it, so further reads meet the end again,
    // and "cd 12" can be reached only by a seek beyond it.
    EXPECT_EQ(c16::ftell(fp), 2);
    char word[10] = "";
    EXPECT_EQ(c16::fscanf(fp, "%s", word), EOF);
    ASSERT_EQ(c16::fseek(fp, c16::Long(3L), 0), 0);
    EXPECT_EQ(c16::feof(fp), 0);
    c16::Int n;
    EXPECT_EQ(c16::fscanf(fp, "%s %d", word, &n), 2);
    EXPECT_STREQ(word, "cd");
    EXPECT_EQ(n, 12);
    c16::fclose(fp);
}

TEST_F(Streams, AppendWritesAtTheEndWhereverTheStreamStands)
{
    put_bytes("f", "abc");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "a");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "d\n");
    // The seek to 0 does not decide where 'e' lands: "abc" plus "d\r\n" makes 6 bytes, and 'e'
    // becomes the seventh.
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 0), 0);
    c16::putc('e', fp);
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("f"), "abcd\r\ne");

    fp = c16::fopen(path("f").c_str(), "a+");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 0), 0);
    EXPECT_EQ(c16::getc(fp), 'a');
    // Writes straight after a read, with no seek between. The read left the position at 1, yet
    // "fg" goes after the 7 bytes already there, which gives the length of 9 checked next.
    c16::fprintf(fp, "%s", "fg");
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 2), 0);
    EXPECT_EQ(c16::ftell(fp), 9);
    ASSERT_EQ(c16::fseek(fp, c16::Long(1L), 0), 0);
    EXPECT_EQ(read_all(fp), "bcd\nefg");
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("f"), "abcd\r\nefg");
}

TEST_F(Streams, AppendCreatesAMissingFile)
{
    c16::FILE* fp = c16::fopen(path("new").c_str(), "a+");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "pen %d", c16::Int(12));
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("new"), "pen 12");
}

TEST_F(Streams, APlusStartsAtTheEndAndReadsTheOldBytesAfterASeek)
{
    put_bytes("f", "pen 12\r\n");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "a+");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(c16::ftell(fp).value(), 8) << "before any write";
    c16::fprintf(fp, "ink %d", c16::Int(5));
    // 8 old bytes and the 5 of "ink 5". The position starts at the end of the old data, not at 0,
    // even before the first write.
    EXPECT_EQ(c16::ftell(fp).value(), 13);
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 0), 0);
    char word[10] = "";
    c16::Int n;
    EXPECT_EQ(c16::fscanf(fp, "%s %d", word, &n), 2);
    EXPECT_STREQ(word, "pen");
    EXPECT_EQ(n, 12);
    // Scanning the 12 gave its line end back, so the rest begins with a newline.
    EXPECT_EQ(read_all(fp), "\nink 5");
    EXPECT_EQ(c16::fclose(fp), 0);
    EXPECT_EQ(bytes_of("f"), "pen 12\r\nink 5");
}

// A stream that cannot read takes a seek as where its next write goes: the
// seek reads nothing and leaves no error behind.
struct WriteOnlySeekCase {
    const char* name;
    const char* mode;
    long offset;
    int origin;
    long tell;         // right after the seek
    std::string file;  // after "abcd", the seek, then "XY"
};

// With "abcd" written the position is 4, so -3 from here is 1 and "XY" replaces "bc". One back
// from the end is 3, so the four bytes just written count toward the length. A seek to 6 leaves
// two zero bytes before "XY"; that string needs its length of 8 because it would otherwise stop at
// the first zero. In mode "a" ftell reports the place sought, but the write still goes to the end.
const WriteOnlySeekCase write_only_seek_cases[] = {
    {"w_from_the_start", "w", 1, 0, 1, "aXYd"},
    {"w_from_here", "w", -3, 1, 1, "aXYd"},
    {"w_from_the_end", "w", -1, 2, 3, "abcXY"},
    {"w_beyond_the_end", "w", 6, 0, 6, std::string("abcd\0\0XY", 8)},
    {"a_from_the_start", "a", 0, 0, 0, "abcdXY"},
    {"a_from_the_end", "a", -2, 2, 2, "abcdXY"},
};

void PrintTo(const WriteOnlySeekCase& w, std::ostream* os) { *os << w.name; }

class WriteOnlySeeks : public Streams, public testing::WithParamInterface<WriteOnlySeekCase> {};

TEST_P(WriteOnlySeeks, MoveTheWriteAndCloseCleanly)
{
    const WriteOnlySeekCase& w = GetParam();
    c16::FILE* fp = c16::fopen(path("f").c_str(), w.mode);
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "abcd");
    EXPECT_EQ(c16::fseek(fp, c16::Long(w.offset), c16::Int(w.origin)), 0);
    EXPECT_EQ(c16::ftell(fp).value(), w.tell);
    // Seeking by filling a read buffer would fail on a stream that cannot read and could leave
    // this flag set.
    EXPECT_FALSE(fp->error);
    c16::fprintf(fp, "XY");
    EXPECT_EQ(c16::fclose(fp), 0);
    EXPECT_EQ(bytes_of("f"), w.file);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteOnlySeeks, testing::ValuesIn(write_only_seek_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every write on a stream opened "r" fails: EOF (a negative count from
// fprintf) and the error flag; the file and the reading are untouched.
TEST_F(Streams, WritesOnAStreamOpenedForReadingFail)
{
    // The operations are plain function pointers, so the lambdas in the table cannot capture
    // anything; the stream comes in as the argument.
    struct Write {
        const char* name;
        int (*op)(c16::FILE*);
    };
    const Write writes[] = {
        {"putc", [](c16::FILE* fp) -> int { return c16::putc('x', fp).value(); }},
        {"fprintf", [](c16::FILE* fp) -> int { return c16::fprintf(fp, "%d\n", c16::Int(12)).value(); }},
        {"fprintf_text", [](c16::FILE* fp) -> int { return c16::fprintf(fp, "text").value(); }},
        {"putw", [](c16::FILE* fp) -> int { return c16::putw(c16::Int(0x4142), fp).value(); }},
    };
    put_bytes("f", "abc");
    for (const Write& w : writes) {
        // Opened anew for each operation, so the error flag seen below was set by this operation
        // and not by the one before.
        c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
        ASSERT_NE(fp, nullptr);
        EXPECT_EQ(c16::getc(fp), 'a');
        EXPECT_EQ(w.op(fp), EOF) << w.name;
        EXPECT_TRUE(fp->error) << w.name;
        // The failed write neither moves the position nor blocks reading: 'a' was read before it,
        // 'b' comes after it, and the position is 2.
        EXPECT_EQ(c16::getc(fp), 'b') << w.name;
        EXPECT_EQ(c16::ftell(fp), 2) << w.name;
        c16::fclose(fp);
        EXPECT_EQ(bytes_of("f"), "abc") << w.name;
    }
}

TEST_F(Streams, ASeekWritesOutWhatIsBuffered)
{
    c16::FILE* fp = c16::fopen(path("f").c_str(), "w+");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "hello\n");
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 2), 0);
    EXPECT_EQ(c16::ftell(fp), 7);
    // Read from the disk while the stream is still open, so the 7 bytes must have been written out
    // by the seek and not by fclose.
    EXPECT_EQ(bytes_of("f"), "hello\r\n");
    ASSERT_EQ(c16::fseek(fp, c16::Long(1L), 0), 0);
    EXPECT_EQ(read_all(fp), "ello\n");
    c16::fclose(fp);
}

TEST_F(Streams, ASeekBeyondTheEndSucceedsAndOneBeforeTheStartFails)
{
    put_bytes("f", "abc");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(c16::fseek(fp, c16::Long(10L), 0), 0);
    EXPECT_EQ(c16::ftell(fp), 10);
    // The seek to 10 in a 3-byte file succeeds; the end shows up only at the read, which sets the
    // flag. The next seek that succeeds clears it.
    EXPECT_EQ(c16::getc(fp), EOF);
    EXPECT_EQ(c16::feof(fp), 1);
    EXPECT_EQ(c16::fseek(fp, c16::Long(-1L), 2), 0);
    EXPECT_EQ(c16::feof(fp), 0);
    EXPECT_EQ(c16::getc(fp), 'c');
    // Reading 'c' left the position at 3 and the file has 3 bytes, so the three seeks aim at -1, 3
    // - 4 and 3 - 4, all before the start. None may move the position, and the -3 that follows
    // lands exactly on 0.
    EXPECT_EQ(c16::fseek(fp, c16::Long(-1L), 0), -1);
    EXPECT_EQ(c16::fseek(fp, c16::Long(-4L), 1), -1);
    EXPECT_EQ(c16::fseek(fp, c16::Long(-4L), 2), -1);
    EXPECT_EQ(c16::ftell(fp), 3) << "a failed seek moved the position";
    EXPECT_EQ(c16::fseek(fp, c16::Long(-3L), 1), 0);
    EXPECT_EQ(c16::getc(fp), 'a');
    c16::fclose(fp);

    put_bytes("empty", "");
    fp = c16::fopen(path("empty").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(c16::fseek(fp, c16::Long(-1L), 2), -1);
    EXPECT_EQ(c16::getc(fp), EOF);
    c16::fclose(fp);
}

TEST_F(Streams, FifteenStreamsCanBeOpenedAndTheSixteenthFails)
{
    std::vector<c16::FILE*> open;
    for (int i = 0; i < 15; ++i) {
        c16::FILE* fp = c16::fopen(path("f" + std::to_string(i)).c_str(), "w");
        ASSERT_NE(fp, nullptr) << "stream " << i + 1;
        open.push_back(fp);
    }
    EXPECT_EQ(c16::fopen(path("one_more").c_str(), "w"), nullptr);
    EXPECT_FALSE(fs::exists(folder_.dir() / "one_more"));
    c16::fclose(open.back());
    open.pop_back();
    c16::FILE* fp = c16::fopen(path("one_more").c_str(), "w");
    EXPECT_NE(fp, nullptr) << "a closed stream's place was not given back";
    if (fp) open.push_back(fp);
    for (c16::FILE* f : open) c16::fclose(f);
}

TEST_F(Streams, ModeRFailsOnAMissingFileAndWEmptiesAFile)
{
    EXPECT_EQ(c16::fopen(path("absent").c_str(), "r"), nullptr);
    EXPECT_EQ(c16::fopen(path("nodir/x").c_str(), "w"), nullptr);
    EXPECT_EQ(c16::fopen(folder_.dir().c_str(), "r"), nullptr) << "a folder opened as a file";
    put_bytes("f", "old");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("f"), "");
}

TEST_F(Streams, ANameThatDiffersOnlyInCaseFindsTheFile)
{
    put_bytes("Data.TXT", "x");
    c16::FILE* fp = c16::fopen(path("data.txt").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(c16::getc(fp), 'x');
    c16::fclose(fp);
    fp = c16::fopen(path("DATA.txt").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::putc('y', fp);
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("Data.TXT"), "y");
    EXPECT_FALSE(fs::exists(folder_.dir() / "DATA.txt"));

    // A new file takes the name as typed; two matches are no match.
    fp = c16::fopen(path("New").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::fclose(fp);
    EXPECT_TRUE(fs::exists(folder_.dir() / "New"));
    put_bytes("ab", "1");
    put_bytes("AB", "2");
    EXPECT_EQ(c16::fopen(path("Ab").c_str(), "r"), nullptr);
}

// Devices that cannot seek, opened by name: a pipe (through /proc/self/fd, as
// /dev/stdout names one) and a FIFO. The stream reads and writes them in order
// and has no position; the other end runs on a thread.
enum class Far { pipe, fifo };

struct FarCase {
    const char* name;
    Far kind;
};

const FarCase far_cases[] = {{"pipe_by_name", Far::pipe}, {"fifo", Far::fifo}};

void PrintTo(const FarCase& f, std::ostream* os) { *os << f.name; }

// Repeats because a write to a pipe may take only part of the bytes. With SIGPIPE ignored by the
// fixture, writing after the reader has gone returns -1, so this gives false instead of ending the
// process.
bool write_fd(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// Returns once no writer holds the device open, so a test that drains has to close its stream
// before it joins the thread.
std::string drain_fd(int fd)
{
    std::string got;
    char chunk[4096];
    for (ssize_t r; (r = ::read(fd, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(r));
    return got;
}

class InOrder : public Streams, public testing::WithParamInterface<FarCase> {
protected:
    void SetUp() override
    {
        Streams::SetUp();
        old_pipe_ = std::signal(SIGPIPE, SIG_IGN);  // a far end the stream left early
    }
    void TearDown() override
    {
        // Joined first, because the thread may still need SIGPIPE ignored and the folder with the
        // FIFO in place, and because destroying a joinable std::thread ends the program. A test
        // that has already joined leaves nothing to do here.
        if (far_.joinable()) far_.join();
        std::signal(SIGPIPE, old_pipe_);
        Streams::TearDown();
    }
    // Opens the device with `mode` and runs `far_end` on the other end's
    // descriptor, on a thread; the descriptor is closed after it.
    c16::FILE* open_device(const char* mode, std::function<void(int)> far_end)
    {
        bool reading = mode[0] == 'r';
        if (GetParam().kind == Far::pipe) {
            int p[2];
            if (::pipe(p) != 0) return nullptr;
            int mine = reading ? p[0] : p[1], theirs = reading ? p[1] : p[0];
            // Opening the /proc name yields a new descriptor on the same pipe, so `mine` must stay
            // open until fopen returns and be closed afterwards. A write end left open here would
            // keep drain_fd waiting for an end that never comes.
            c16::FILE* fp = c16::fopen(("/proc/self/fd/" + std::to_string(mine)).c_str(), mode);
            ::close(mine);  // the stream holds a descriptor of its own
            far_ = std::thread([=] {
                far_end(theirs);
                ::close(theirs);
            });
            return fp;
        }
        std::string fifo = path("fifo");
        if (::mkfifo(fifo.c_str(), 0600) != 0) return nullptr;
        // Opening one end of a FIFO waits until the other end is opened. The thread therefore has
        // to start before fopen, or the two opens would never meet.
        far_ = std::thread([=] {
            int fd = ::open(fifo.c_str(), reading ? O_WRONLY : O_RDONLY);
            if (fd < 0) return;
            far_end(fd);
            ::close(fd);
        });
        c16::FILE* fp = c16::fopen(fifo.c_str(), mode);
        if (!fp) ::close(::open(fifo.c_str(), O_RDWR));  // lets the thread's open return
        return fp;
    }

    std::thread far_;
    void (*old_pipe_)(int) = SIG_DFL;
};

TEST_P(InOrder, WritesArriveWholeAndInOrder)
{
    std::string got;
    c16::FILE* fp = open_device("w", [&](int fd) { got = drain_fd(fd); });
    ASSERT_NE(fp, nullptr);
    std::string line = "The quick brown fox\n";
    std::string expected;
    for (int i = 0; i < 2000; ++i) {  // more than a buffer's worth before and after the seeks
        c16::fprintf(fp, "%d %s", c16::Int(i), line.c_str());
        expected += std::to_string(i) + " The quick brown fox\r\n";
        if (i == 1000) {
            EXPECT_EQ(c16::fseek(fp, c16::Long(0L), 0), -1);
            EXPECT_EQ(c16::fseek(fp, c16::Long(0L), 1), -1);
            EXPECT_EQ(c16::fseek(fp, c16::Long(0L), 2), -1);
            EXPECT_EQ(c16::ftell(fp).value(), -1);
        }
    }
    EXPECT_EQ(c16::putc('!', fp), '!');
    // The word goes out low byte first through the text translation: 0x41 is 'A', and 0x0A becomes
    // CR LF.
    EXPECT_EQ(c16::putw(c16::Int(0x0A41), fp), 0x0A41);
    expected += "!A\r\n";
    EXPECT_EQ(c16::ftell(fp).value(), -1);
    EXPECT_EQ(c16::fclose(fp), 0);
    // The thread fills `got`, so it may be read only after the join.
    far_.join();
    EXPECT_EQ(got.size(), expected.size());
    // Compared as a bool, so that a difference does not print both long strings.
    EXPECT_TRUE(got == expected) << "the bytes that arrived differ from those written";
}

TEST_P(InOrder, ReadsGiveWhatTheOtherEndSent)
{
    // More than a window, with a line end whose CR would close the first one.
    const std::string sent = std::string(32766, 'a') + "7\r\n8 word\r\r\n" + std::string(40000, 'b') + "\r\n9";
    // About 72 KB is sent, more than a Linux pipe holds by default, so the sender must run beside
    // the reads; sending it all beforehand would block.
    c16::FILE* fp = open_device("r", [&](int fd) { write_fd(fd, sent); });
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(c16::ftell(fp).value(), -1);
    EXPECT_EQ(c16::fseek(fp, c16::Long(0L), 0), -1);
    for (int i = 0; i < 32766; ++i) ASSERT_EQ(c16::getc(fp), 'a') << i;
    c16::Int n;
    char word[10] = "";
    // The 7 is at offset 32766 and its CR at 32767, so the end of the number is found only with
    // the LF in the next window. The line end must still be given back, on a device where the
    // earlier bytes cannot be read again.
    EXPECT_EQ(c16::fscanf(fp, "%d", &n), 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(c16::getc(fp), '\n');
    EXPECT_EQ(c16::fscanf(fp, "%d %s", &n, word), 2);
    EXPECT_EQ(n, 8);
    EXPECT_STREQ(word, "word");
    EXPECT_EQ(read_all(fp), "\n" + std::string(40000, 'b') + "\n9");
    EXPECT_EQ(c16::feof(fp), 1);
    EXPECT_EQ(c16::ftell(fp).value(), -1);
    EXPECT_EQ(c16::fclose(fp), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InOrder, testing::ValuesIn(far_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal opened by name: what the stream writes reaches the terminal's
// other side, and it has no position.
TEST_F(Streams, ATerminalOpenedByNameIsWrittenInOrder)
{
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string name = ::ptsname(master);
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process. This
    // descriptor stays open until the reading is done, since on Linux the master side reports an
    // error once the last one on this side is closed.
    int raw = ::open(name.c_str(), O_RDWR | O_NOCTTY);  // holds the terminal raw while the stream uses it
    ASSERT_GE(raw, 0);
    termios t;
    ASSERT_EQ(::tcgetattr(raw, &t), 0);
    ::cfmakeraw(&t);
    // Raw mode switches off output processing. Otherwise the terminal would put its own CR before
    // each LF, and the stream's "\r\n" would arrive as "\r\r\n".
    ASSERT_EQ(::tcsetattr(raw, TCSANOW, &t), 0);
    c16::FILE* fp = c16::fopen(name.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "one\ntwo %d", c16::Int(2));
    EXPECT_EQ(c16::fseek(fp, c16::Long(0L), 0), -1);
    EXPECT_EQ(c16::ftell(fp).value(), -1);
    c16::putc('\n', fp);
    EXPECT_EQ(c16::fclose(fp), 0);
    const std::string expected = "one\r\ntwo 2\r\n";
    std::string got;
    char chunk[64];
    pollfd p{master, POLLIN, 0};
    // The bytes may arrive in several pieces. If nothing comes for two seconds the loop ends, so
    // missing output fails the comparison below instead of hanging the test.
    while (got.size() < expected.size() && ::poll(&p, 1, 2000) == 1) {
        ssize_t r = ::read(master, chunk, sizeof chunk);
        if (r <= 0) break;
        got.append(chunk, static_cast<std::size_t>(r));
    }
    EXPECT_EQ(got, expected);
    ::close(raw);
    ::close(master);
}

// putw writes through the text stream and getw reads back through it.
struct WordCase {
    const char* name;
    std::vector<int> written;
    std::string bytes;       // the file afterwards
    std::vector<int> read;   // what getw gives until the end-of-file flag is set
};

// Words are stored low byte first: 300 is 1 * 256 + 44, so 44, 1. A byte of 10 gains a CR in
// either half. A byte of 13 is written as it is but dropped on reading: 5 0 13 0 8 0 reads as 5 0,
// 0 8, 0, which gives 5, then 8 * 256 = 2048, then half a word that counts as the end. A byte of
// 26 ends the data.
const WordCase word_cases[] = {
    {"ordinary", {1, 300, -2}, {1, 0, 44, 1, '\xFE', '\xFF'}, {1, 300, -2}},
    {"byte_10_low", {10, 20}, {13, 10, 0, 20, 0}, {10, 20}},
    {"byte_10_high", {2560}, {0, 13, 10}, {2560}},
    {"byte_13_shifts_the_rest", {5, 13, 8}, {5, 0, 13, 0, 8, 0}, {5, 2048}},
    {"byte_26_ends_the_data", {5, 26, 8}, {5, 0, 26, 0, 8, 0}, {5}},
    {"minus_one_is_a_word", {-1, 7}, {'\xFF', '\xFF', 7, 0}, {-1, 7}},
};

void PrintTo(const WordCase& w, std::ostream* os) { *os << w.name; }

class Words : public Streams, public testing::WithParamInterface<WordCase> {};

TEST_P(Words, PutwThenGetw)
{
    const WordCase& w = GetParam();
    c16::FILE* fp = c16::fopen(path("w").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    for (int v : w.written) EXPECT_EQ(c16::putw(c16::Int(v), fp), v);
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("w"), w.bytes);

    fp = c16::fopen(path("w").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    std::vector<int> got;
    // The bound stops a getw that never reports the end; the longest row has 3 words.
    for (int i = 0; i < 10; ++i) {
        c16::Int v = c16::getw(fp);
        // The flag is asked, not the value, because -1 is a valid word and equals EOF.
        if (c16::feof(fp)) {
            EXPECT_EQ(v, EOF) << "the read that found the end";
            break;
        }
        got.push_back(v);
    }
    EXPECT_EQ(got, w.read);
    c16::fclose(fp);
}

INSTANTIATE_TEST_SUITE_P(Table, Words, testing::ValuesIn(word_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Streams, MemoryStreamTranslatesBothWays)
{
    std::string sink;
    c16::FILE* out = c16::detail::open_memory(nullptr, 0, &sink);
    c16::fprintf(out, "%d\n%s\n", c16::Int(-1), "x");
    c16::detail::close_memory(out);
    EXPECT_EQ(sink, "-1\r\nx\r\n");
    // The literal is split so that 'b' does not join the hex escape. The length passed below
    // leaves out the terminating zero.
    const char data[] = "a\r\n\x1a" "b";
    c16::FILE* in = c16::detail::open_memory(data, sizeof data - 1, nullptr);
    EXPECT_EQ(read_all(in), "a\n");
    c16::detail::close_memory(in);
}

// What the programs' reads give of a file whose CR LF straddles the end of the
// first 32 KB window, with lone CRs and a Ctrl-Z: getc, fscanf's %Nc in runs
// of any length, and getw, from memory and from a file, all give what the bytes
// mean and stop at the byte 26.
class AcrossTheWindow : public Streams {
protected:
    void SetUp() override
    {
        Streams::SetUp();
        ASSERT_EQ(head.size(), 32767u);  // the CR ends the first window, its LF starts the next
        put_bytes("f", bytes);
    }
    c16::FILE* open(bool file) const
    {
        return file ? c16::fopen(path("f").c_str(), "r")
                    : c16::detail::open_memory(bytes.data(), bytes.size(), nullptr);
    }
    static void close(c16::FILE* fp, bool file)
    {
        if (file)
            c16::fclose(fp);
        else
            c16::detail::close_memory(fp);
    }

    const std::string prefix = "ab\r\ncd\re\r\n\r\n\r\r\rf";
    const std::string head = prefix + std::string(32767 - prefix.size(), 'x');
    const std::string bytes = head + "\r\n" + std::string(70000, 'y') + "\r\nyz\x1a" "after";
    const std::string text = std::string("ab\ncde\n\nf") + std::string(32767 - prefix.size(), 'x') + "\n" +
                             std::string(70000, 'y') + "\nyz";
    const long ctrl_z = static_cast<long>(bytes.find('\x1a'));
};

TEST_F(AcrossTheWindow, GetcFscanfCharsAndGetwGiveWhatTheBytesMean)
{
    // %Nc of runs of these lengths, into a char[N]: the last, cut short by the
    // end of the data, stores what came before the '#' the array was filled with.
    const std::size_t runs[] = {1, 2, 3, 7, 16, 17, 4096, 32767};
    for (bool file : {false, true}) {
        const char* where = file ? "file" : "memory";
        c16::FILE* fp = open(file);
        EXPECT_EQ(read_all(fp), text) << where << ", getc";
        EXPECT_EQ(c16::ftell(fp), ctrl_z) << where << ", getc";
        close(fp, file);

        for (std::size_t n : runs) {
            fp = open(file);
            const std::string format = "%" + std::to_string(n) + "c";
            std::vector<char> run(n);
            const c16::detail::ScanDest d{c16::detail::ScanClass::char_array, run.data(), n};
            std::string got;
            for (;;) {
                std::fill(run.begin(), run.end(), '#');
                int count = c16::detail::vscan(fp, format.c_str(), format.size(), &d, 1);
                if (count != 1) {
                    EXPECT_EQ(count, EOF) << where << ", %" << n << "c";
                    got.append(run.begin(), std::find(run.begin(), run.end(), '#'));
                    break;
                }
                got.append(run.data(), n);
            }
            EXPECT_EQ(got, text) << where << ", %" << n << "c";
            EXPECT_TRUE(c16::feof(fp)) << where << ", %" << n << "c";
            EXPECT_EQ(c16::ftell(fp), ctrl_z) << where << ", %" << n << "c";
            close(fp, file);
        }

        // getw: two characters a word, low first; the odd one left at the end
        // makes no word.
        fp = open(file);
        std::string words;
        for (c16::Int w; (w = c16::getw(fp)) != EOF || !c16::feof(fp);) {
            words += static_cast<char>(w.value() & 0xFF);
            words += static_cast<char>(w.value() >> 8 & 0xFF);
        }
        EXPECT_EQ(words, text.substr(0, text.size() & ~std::size_t{1})) << where << ", getw";
        EXPECT_EQ(c16::ftell(fp), ctrl_z) << where << ", getw";
        close(fp, file);

        // Read part way, the rest by getc: the CR between them is dropped.
        fp = open(file);
        char five[5];
        EXPECT_EQ(c16::fscanf(fp, "%5c", five), 1);
        EXPECT_EQ(std::string(five, 5), "ab\ncd");
        EXPECT_EQ(c16::getc(fp), 'e') << where;
        close(fp, file);
    }
}

// A line read up to its line end (the suppressed %[^\n]) leaves the position
// at the line end's CR, in the window or as the last byte of the first one;
// getc then gives the newline and passes both bytes. The last line ends at the
// byte 26.
TEST_F(AcrossTheWindow, ALineReadStopsAtItsLineEnd)
{
    struct Line {
        long cr;     // where its line end starts
        long after;  // after getc of the newline
    };
    const Line lines[] = {{2, 4}, {8, 10}, {10, 12}, {32767, 32769}, {102769, 102771}};
    for (bool file : {false, true}) {
        const char* where = file ? "file" : "memory";
        c16::FILE* fp = open(file);
        for (const Line& l : lines) {
            c16::fscanf(fp, "%*[^\n]");
            EXPECT_EQ(c16::ftell(fp).value(), l.cr) << where;
            EXPECT_EQ(c16::getc(fp), '\n') << where << ", line end at " << l.cr;
            EXPECT_EQ(c16::ftell(fp).value(), l.after) << where;
        }
        EXPECT_EQ(c16::fscanf(fp, "%*[^\n]"), 0);
        EXPECT_EQ(c16::ftell(fp).value(), ctrl_z) << where;
        EXPECT_EQ(c16::getc(fp), EOF) << where;
        close(fp, file);
    }
}

}  // namespace
