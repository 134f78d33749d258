// File streams: text translation, positions, Ctrl-Z, appends, the stream
// limit, words, and names that differ only in case.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "c16/c16.hpp"
#include "stream.hpp"

namespace {

namespace fs = std::filesystem;

class Streams : public testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/c16-streams-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put_bytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string bytes_of(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Every character getc gives until the end of the data.
    static std::string read_all(c16::FILE* fp)
    {
        std::string s;
        for (int c; (c = c16::getc(fp)) != EOF;) s += static_cast<char>(c);
        return s;
    }

    fs::path dir_;
};

TEST_F(Streams, NewlineIsWrittenAsCrLf)
{
    c16::FILE* fp = c16::fopen(path("f").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "a\nb %d\n", c16::Int(7));
    c16::putc('\n', fp);
    c16::putc('c', fp);
    EXPECT_EQ(c16::ftell(fp), 11);
    EXPECT_EQ(c16::fclose(fp), 0);
    EXPECT_EQ(bytes_of("f"), "a\r\nb 7\r\n\r\nc");
}

TEST_F(Streams, ReadingDropsEveryCr)
{
    put_bytes("f", "a\r\nb\rc\n\r\r\nd");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), "a\nbc\n\nd");
    EXPECT_EQ(c16::feof(fp), 1);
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
    EXPECT_EQ(c16::ftell(fp), 1);
    EXPECT_EQ(c16::getc(fp), '\n');
    EXPECT_EQ(c16::ftell(fp), 3);
    c16::fclose(fp);
}

TEST_F(Streams, ALineEndAcrossTheBufferEdgeReadsAsOneNewline)
{
    const std::size_t edge = c16::FILE::capacity;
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

TEST_F(Streams, StepsBackwardThroughALargeFileReadEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>('a' + i % 23);
    put_bytes("f", bytes);
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(c16::fseek(fp, c16::Long(-1L), 2), 0);
    std::string back;
    do
        back += static_cast<char>(c16::getc(fp));
    while (c16::fseek(fp, c16::Long(-2L), 1) == 0);
    EXPECT_EQ(back, std::string(bytes.rbegin(), bytes.rend()));
    EXPECT_EQ(c16::ftell(fp), 1);
    c16::fclose(fp);
}

TEST_F(Streams, CtrlZEndsTheDataUntilTheNextSeek)
{
    put_bytes("f", "ab\x1a" "cd 12");
    c16::FILE* fp = c16::fopen(path("f").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), "ab");
    EXPECT_EQ(c16::feof(fp), 1);
    EXPECT_EQ(c16::getc(fp), EOF);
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
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 0), 0);
    c16::putc('e', fp);
    c16::fclose(fp);
    EXPECT_EQ(bytes_of("f"), "abcd\r\ne");

    fp = c16::fopen(path("f").c_str(), "a+");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 0), 0);
    EXPECT_EQ(c16::getc(fp), 'a');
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

TEST_F(Streams, ASeekWritesOutWhatIsBuffered)
{
    c16::FILE* fp = c16::fopen(path("f").c_str(), "w+");
    ASSERT_NE(fp, nullptr);
    c16::fprintf(fp, "hello\n");
    ASSERT_EQ(c16::fseek(fp, c16::Long(0L), 2), 0);
    EXPECT_EQ(c16::ftell(fp), 7);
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
    EXPECT_EQ(c16::getc(fp), EOF);
    EXPECT_EQ(c16::feof(fp), 1);
    EXPECT_EQ(c16::fseek(fp, c16::Long(-1L), 2), 0);
    EXPECT_EQ(c16::feof(fp), 0);
    EXPECT_EQ(c16::getc(fp), 'c');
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
    EXPECT_FALSE(fs::exists(dir_ / "one_more"));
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
    EXPECT_EQ(c16::fopen(dir_.c_str(), "r"), nullptr) << "a folder opened as a file";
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
    EXPECT_FALSE(fs::exists(dir_ / "DATA.txt"));

    // A new file takes the name as typed; two matches are no match.
    fp = c16::fopen(path("New").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    c16::fclose(fp);
    EXPECT_TRUE(fs::exists(dir_ / "New"));
    put_bytes("ab", "1");
    put_bytes("AB", "2");
    EXPECT_EQ(c16::fopen(path("Ab").c_str(), "r"), nullptr);
}

// putw writes through the text stream and getw reads back through it.
struct WordCase {
    const char* name;
    std::vector<int> written;
    std::string bytes;       // the file afterwards
    std::vector<int> read;   // what getw gives until the end-of-file flag is set
};

const WordCase word_cases[] = {
    {"ordinary", {1, 300, -2}, {1, 0, 44, 1, '\xFE', '\xFF'}, {1, 300, -2}},
    {"byte_10_low", {10, 20}, {13, 10, 0, 20, 0}, {10, 20}},
    {"byte_10_high", {2560}, {0, 13, 10}, {2560}},
    {"byte_13_shifts_the_rest", {5, 13, 8}, {5, 0, 13, 0, 8, 0}, {5, 2048}},
    {"byte_26_ends_the_data", {5, 26, 8}, {5, 0, 26, 0, 8, 0}, {5}},
    {"minus_one_is_a_word", {-1, 7}, {'\xFF', '\xFF', 7, 0}, {-1, 7}},
};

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
    for (int i = 0; i < 10; ++i) {
        c16::Int v = c16::getw(fp);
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
    const char data[] = "a\r\n\x1a" "b";
    c16::FILE* in = c16::detail::open_memory(data, sizeof data - 1, nullptr);
    EXPECT_EQ(read_all(in), "a\n");
    c16::detail::close_memory(in);
}

}  // namespace

namespace {

// A bulk read gives exactly what getc would, however the reads are cut: from
// memory and from a file, where a line end straddles the end of the first
// 32 KB window.
TEST_F(Streams, BulkReadGivesWhatGetcGives)
{
    const std::string prefix = "ab\r\ncd\re\r\n\r\n\r\r\rf";
    const std::string head = prefix + std::string(32767 - prefix.size(), 'x');
    const std::string bytes = head + "\r\n" + std::string(70000, 'y') + "\r\nyz\x1a" "after";
    ASSERT_EQ(head.size(), 32767u);  // the CR ends the first window, its LF starts the next
    const std::string text = std::string("ab\ncde\n\nf") + std::string(32767 - prefix.size(), 'x') + "\n" +
                             std::string(70000, 'y') + "\nyz";
    put_bytes("bulk", bytes);
    for (bool file : {false, true}) {
        for (std::size_t chunk : {1u, 2u, 3u, 7u, 16u, 17u, 4096u, 100000u}) {
            c16::FILE* fp = file ? c16::fopen(path("bulk").c_str(), "r")
                                 : c16::detail::open_memory(bytes.data(), bytes.size(), nullptr);
            std::string got;
            std::vector<char> buf(chunk);
            for (std::size_t n; (n = fp->read_text(buf.data(), chunk)) > 0;) got.append(buf.data(), n);
            EXPECT_EQ(got, text) << (file ? "file" : "memory") << ", chunk " << chunk;
            EXPECT_TRUE(c16::feof(fp));
            EXPECT_EQ(c16::ftell(fp), static_cast<long>(bytes.find('\x1a')));
            if (file)
                c16::fclose(fp);
            else
                c16::detail::close_memory(fp);
        }
    }
    // Read part way, the rest by getc: the position is where the bulk read left it.
    c16::FILE* fp = c16::fopen(path("bulk").c_str(), "r");
    std::vector<char> buf(5);
    ASSERT_EQ(fp->read_text(buf.data(), 5), 5u);
    EXPECT_EQ(std::string(buf.data(), 5), "ab\ncd");
    EXPECT_EQ(c16::getc(fp), 'e');
    c16::fclose(fp);
}

}  // namespace
