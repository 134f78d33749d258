// The output and input engines and the text streams, side by side with the
// host's C library doing the same work.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "c16/c16.hpp"
#include "stream.hpp"

namespace {

// ------------------------------------------------------------ output

// A fixed mix of values: small and large, negative, ties.
const int ints[] = {0, 7, -1, 42, 12345, -32768, 32767, -999};
// The lowest value is built by subtraction because 2147483648 does not fit a 32-bit long. The
// whole list stays within 32 bits, so both sides can print the same text.
const long longs[] = {0, 987654, -987654, 2147483647L, -2147483647L - 1, 1234567890};
// 0.125 is exact in binary, so at two decimals it lies exactly between 0.12 and 0.13 and exercises
// the tie rule.
const double reals[] = {0.0, 98.7654, -98.7654, 0.125, 2.5, 1e-5, 123456.789, -0.000122070312, 5000.0, 1e15};
const char* const words[] = {"", "MINT", "MINT CLOVE BASIL", "Kaleidoscope"};

// Steps through a mix of n values: the same cheap counter on both sides.
struct Cycle {
    // n must be at least 1, since the index is compared with n only after it has moved on. With n
    // = 3, next() gives 0, 1, 2, 0.
    std::size_t n, i = 0;
    std::size_t next()
    {
        std::size_t at = i;
        if (++i == n) i = 0;
        return at;
    }
};

// Runs our side and the host's by turns, `block` calls of each per
// iteration, and times each side: both meet the machine in the same state, so
// their ratio holds on a loaded machine too. Reports nanoseconds per call. A
// side that returns a number says how many calls it made itself (a whole file
// read, where the two sides take the same bytes in different numbers of calls).
template <class Ours, class Host>
void side_by_side(benchmark::State& state, std::size_t block, Ours ours, Host host)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration ours_time{}, host_time{};
    double ours_calls = 0, host_calls = 0;
    auto run = [block](auto& side, double& calls) {
        for (std::size_t k = 0; k < block; ++k) {
            if constexpr (std::is_void_v<decltype(side())>) {
                side();
                calls += 1;
            } else {
                calls += static_cast<double>(side());
            }
        }
    };
    for (auto _ : state) {
        auto t0 = Clock::now();
        run(ours, ours_calls);
        auto t1 = Clock::now();
        run(host, host_calls);
        auto t2 = Clock::now();
        ours_time += t1 - t0;
        host_time += t2 - t1;
    }
    state.counters["c16_ns"] = std::chrono::duration<double, std::nano>(ours_time).count() / ours_calls;
    state.counters["host_ns"] = std::chrono::duration<double, std::nano>(host_time).count() / host_calls;
}

// The cost of reading the clock is spread over the block: a reading of 25 ns adds about 0.1 ns to
// each of 256 calls.
constexpr std::size_t engine_block = 256;  // calls of each side between the clock readings

// Our engine writes into the buffer of a memory stream, which is emptied
// before it fills, as snprintf's buffer is written over.
struct MemoryOut {
    // Declared before fp, because members are initialised in that order and fp's initialiser takes
    // the address of sink. An object must not be copied either: both destructors would close the
    // same stream.
    std::string sink;
    c16::FILE* fp = c16::detail::open_memory(nullptr, 0, &sink);
    ~MemoryOut() { c16::detail::close_memory(fp); }
    void drain()
    {
        // Called after each print, this lets the next one start with at least half the buffer
        // free, and the pending bytes are dropped rather than passed on.
        if (fp->wlen > c16::FILE::capacity / 2) fp->wlen = 0;
    }
};

// The value arguments are pasted as expressions into the two lambdas, where each finds its own
// local i; that is why the uses below can write ints[i]. Separate counters give both sides the
// same order of values. The pasted name also forms the key that TableReporter::Finalize looks up.
#define PRINT_PAIR(name, fmt, values, c16_value, host_value)                                       \
    void BM_print_##name(benchmark::State& state)                                                   \
    {                                                                                               \
        MemoryOut out;                                                                              \
        Cycle ours_at{std::size(values)}, host_at{std::size(values)};                               \
        char buf[512];                                                                              \
        side_by_side(                                                                               \
            state, engine_block,                                                                    \
            [&] {                                                                                   \
                std::size_t i = ours_at.next();                                                     \
                c16::fprintf(out.fp, fmt, c16_value);                                               \
                out.drain();                                                                        \
            },                                                                                      \
            [&] {                                                                                   \
                std::size_t i = host_at.next();                                                     \
                benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, fmt, host_value));          \
                benchmark::ClobberMemory();                                                         \
            });                                                                                     \
    }                                                                                               \
    BENCHMARK(BM_print_##name);

// A pair added here runs and shows on the console, but enters the closing table only when its name
// is also listed in TableReporter::Finalize.
PRINT_PAIR(d, "%d", ints, c16::Int(ints[i]), ints[i])
PRINT_PAIR(ld, "%ld", longs, c16::Long(longs[i]), longs[i])
PRINT_PAIR(f8_2, "%8.2f", reals, reals[i], reals[i])
PRINT_PAIR(f, "%f", reals, reals[i], reals[i])
PRINT_PAIR(lf12, "%.12lf", reals, reals[i], reals[i])
PRINT_PAIR(e, "%e", reals, reals[i], reals[i])
PRINT_PAIR(e10_2, "%10.2e", reals, reals[i], reals[i])
PRINT_PAIR(s20, "%-20s", words, words[i], words[i])

// ------------------------------------------------------------ input

const char* const int_inputs[] = {"0", "7", "-1", "42", "12345", "-32768", "65535", "64537"};
const char* const real_inputs[] = {"0", "98.7654", "-98.7654", "0.125", "2.5", "1e-5", "123456.789", "5000"};
// The longest word has 12 characters and fits, with its terminator, the 20-byte destinations of
// the %s pair.
const char* const word_inputs[] = {"MINT", "Kaleidoscope", "SUNFLOWER", "x"};
const char* const line_inputs[] = {"new road, delhi", "   three leading blanks", "MINT CLOVE BASIL and more"};
// Both texts hold at least 15 characters (20 and 16), so the host's %15c is filled from either
// one.
const char* const char_inputs[] = {"abcdefghijklmnopqrst", "New York\nLondon\n"};

// Our engine reads as a program does: field after field from one stream, the
// inputs repeated with `separator` after each (rewound near its end). A null
// separator gives one stream per input, rewound before each read: a field that
// leaves its line end unread (%[^\n]) is read that way.
struct MemoryIn {
    std::vector<c16::FILE*> fps;
    // Stays a member because at() compares the stream's position with its size; the text is not
    // changed once the stream is open on it.
    std::string joined;
    bool sequential;
    // Taking the array by reference keeps its length N, which the range loops need; as a plain
    // pointer the length would be lost.
    template <std::size_t N>
    MemoryIn(const char* const (&inputs)[N], const char* separator) : sequential(separator != nullptr)
    {
        if (!sequential) {
            for (const char* s : inputs) fps.push_back(c16::detail::open_memory(s, std::strlen(s), nullptr));
            return;
        }
        // Many rounds make rewinding rare. The integer inputs take 35 bytes a round with their
        // newlines, so 4096 rounds give 143360 bytes.
        for (int r = 0; r < 4096; ++r)
            for (const char* s : inputs) joined += std::string(s) + separator;
        fps.push_back(c16::detail::open_memory(joined.data(), joined.size(), nullptr));
    }
    // The destructor body runs before the members are destroyed, so the streams are closed while
    // joined still exists.
    ~MemoryIn()
    {
        for (auto* fp : fps) c16::detail::close_memory(fp);
    }
    c16::FILE* at(std::size_t i)
    {
        // Only here does i choose the input. In the sequential case it is ignored and the stream's
        // own position decides what is read next.
        if (!sequential) {
            c16::FILE* fp = fps[i];
            fp->seek(0, 0);
            return fp;
        }
        c16::FILE* fp = fps[0];
        // The margin of 256 bytes is longer than any field, so a read does not meet the end of the
        // input. With 143360 bytes, the rewind comes once the position is past 143104.
        if (fp->tell() + 256 > static_cast<std::int64_t>(joined.size())) fp->seek(0, 0);
        return fp;
    }
};

// The declarations are passed as macro arguments and must hold no comma outside parentheses, or
// the preprocessor would split them. Our side goes on through a stream while the host starts on a
// separate string at each call.
#define SCAN_PAIR(name, fmt, inputs, separator, c16_dest, host_dest, c16_decl, host_decl)        \
    void BM_scan_##name(benchmark::State& state)                                                    \
    {                                                                                               \
        MemoryIn in(inputs, separator);                                                             \
        c16_decl;                                                                                   \
        host_decl;                                                                                  \
        Cycle ours_at{std::size(inputs)}, host_at{std::size(inputs)};                               \
        side_by_side(                                                                               \
            state, engine_block,                                                                    \
            [&] {                                                                                   \
                benchmark::DoNotOptimize(c16::fscanf(in.at(ours_at.next()), fmt, c16_dest));        \
                benchmark::ClobberMemory();                                                         \
            },                                                                                      \
            [&] {                                                                                   \
                benchmark::DoNotOptimize(std::sscanf(inputs[host_at.next()], fmt, host_dest));      \
                benchmark::ClobberMemory();                                                         \
            });                                                                                     \
    }                                                                                               \
    BENCHMARK(BM_scan_##name);

// %d, %f and %s skip leading white space, so the newline left by one field does no harm to the
// next. %[ does not skip it and would match nothing there, hence the null separator. %15c counts
// characters and needs no separator; it stores no terminator, so 15 bytes suffice.
SCAN_PAIR(d, "%d", int_inputs, "\n", &x, &h, c16::Int x, int h)
SCAN_PAIR(ld, "%ld", int_inputs, "\n", &x, &h, c16::Long x, long h)
SCAN_PAIR(f, "%f", real_inputs, "\n", &x, &h, c16::Float x, float h)
SCAN_PAIR(lf, "%lf", real_inputs, "\n", &x, &h, c16::Double x, double h)
SCAN_PAIR(s, "%s", word_inputs, "\n", w, h, char w[20] = "", char h[20] = "")
SCAN_PAIR(line, "%[^\n]", line_inputs, nullptr, w, h, char w[80] = "", char h[80] = "")
SCAN_PAIR(c15, "%15c", char_inputs, "", w, h, char w[15] = "", char h[15] = "")

// ------------------------------------------------------------ text streams

// Every file the benchmarks make lies in a folder made for the run (see main).
std::string scratch_dir;

std::string scratch_path(const std::string& leaf) { return scratch_dir + "/" + leaf; }

constexpr std::size_t stream_bytes = 64u << 20;
constexpr std::size_t read_bytes = 16u << 20;
const std::string line_text = "The quick brown fox jumps over the lazy dog, 0123456789.\n";
const std::string line_bytes = line_text.substr(0, line_text.size() - 1) + "\r\n";  // as the file holds it

// Writes `unit` over and over until the file holds at least `bytes`.
void make_file(const std::string& path, const std::string& unit, std::size_t bytes)
{
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    for (std::size_t n = 0; n < bytes; n += unit.size()) std::fwrite(unit.data(), 1, unit.size(), fp);
    std::fclose(fp);
}

// Lines of text, each ending in CR LF.
void make_text_file(const std::string& path, std::size_t bytes) { make_file(path, line_bytes, bytes); }

// 64 MiB of lines through a text stream, against fwrite of the same bytes
// (each line ending in CR LF).
void BM_stream_write(benchmark::State& state)
{
    std::string ours = scratch_path("write"), host = scratch_path("fwrite");
    side_by_side(
        state, 1,
        [&] {
            c16::FILE* fp = c16::fopen(ours.c_str(), "w");
            for (std::size_t n = 0; n < stream_bytes; n += line_text.size())
                fp->write_text(line_text.data(), line_text.size());
            c16::fclose(fp);
        },
        [&] {
            std::FILE* fp = std::fopen(host.c_str(), "wb");
            for (std::size_t n = 0; n < stream_bytes; n += line_text.size())
                std::fwrite(line_bytes.data(), 1, line_bytes.size(), fp);
            std::fclose(fp);
        });
    ::unlink(ours.c_str());
    ::unlink(host.c_str());
}

// One whole read of a file through each side, as a program reads: `ours` and
// `host` read one item per call and return false at the end. Each side counts
// its own calls, since the two read different amounts per call (our text
// stream drops the CRs the host's reads keep; our word is two bytes, the
// host's four).
template <class Ours, class Host>
void read_side_by_side(benchmark::State& state, const std::string& path, Ours ours, Host host)
{
    side_by_side(
        state, 1,
        [&] {
            c16::FILE* fp = c16::fopen(path.c_str(), "r");
            std::size_t calls = 1;
            while (ours(fp)) ++calls;
            c16::fclose(fp);
            return calls;
        },
        [&] {
            std::FILE* fp = std::fopen(path.c_str(), "r");
            std::size_t calls = 1;
            while (host(fp)) ++calls;
            std::fclose(fp);
            return calls;
        });
    ::unlink(path.c_str());
}

// getc over 16 MiB of lines, against the host's getc over the same file.
void BM_stream_getc(benchmark::State& state)
{
    std::string path = scratch_path("getc");
    make_text_file(path, read_bytes);
    long ours_sum = 0, host_sum = 0;
    read_side_by_side(
        state, path,
        [&](c16::FILE* fp) {
            int c = c16::getc(fp);
            ours_sum += c;
            return c != EOF;
        },
        [&](std::FILE* fp) {
            int c = std::getc(fp);
            host_sum += c;
            return c != EOF;
        });
    benchmark::DoNotOptimize(ours_sum + host_sum);
}

// fscanf "%d %d" over 16 MiB of lines of two numbers each.
void BM_stream_fscanf(benchmark::State& state)
{
    std::string path = scratch_path("fscanf");
    make_file(path, "12345 -678\r\n7 -32768\r\n", read_bytes);
    long ours_sum = 0, host_sum = 0;
    read_side_by_side(
        state, path,
        [&](c16::FILE* fp) {
            c16::Int a, b;
            bool got = c16::fscanf(fp, "%d %d", &a, &b) == 2;
            ours_sum += a.value() + b.value();
            return got;
        },
        [&](std::FILE* fp) {
            int a = 0, b = 0;
            bool got = std::fscanf(fp, "%d %d", &a, &b) == 2;
            host_sum += a + b;
            return got;
        });
    benchmark::DoNotOptimize(ours_sum + host_sum);
}

// getw over 16 MiB of bytes with no CR and no byte 26 in them, against the
// host's getw over the same file.
void BM_stream_getw(benchmark::State& state)
{
    std::string path = scratch_path("getw");
    std::string unit;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != 26) unit += static_cast<char>(b);
    make_file(path, unit, read_bytes);
    long ours_sum = 0, host_sum = 0;
    read_side_by_side(
        state, path,
        [&](c16::FILE* fp) {
            ours_sum += c16::getw(fp).value();
            return !c16::feof(fp);
        },
        [&](std::FILE* fp) {
            host_sum += ::getw(fp);
            return !std::feof(fp);
        });
    benchmark::DoNotOptimize(ours_sum + host_sum);
}

// The walk random_access makes: read a byte, step back two (three over a line
// end, which the text stream reads as one newline), to the start; against the
// same walk with the host's stdio.
void BM_backward(benchmark::State& state)
{
    std::size_t bytes = static_cast<std::size_t>(state.range(0));
    std::string path = scratch_path("back");
    make_text_file(path, bytes);
    side_by_side(
        state, 1,
        [&] {
            c16::FILE* fp = c16::fopen(path.c_str(), "r");
            long sum = 0;
            // Starts on the final LF. The numbers 2 and 1 stand where the host's walk has SEEK_END
            // and SEEK_CUR.
            c16::fseek(fp, -1L, 2);
            int c;
            do {
                c = c16::getc(fp);
                sum += c;
            } while (c16::fseek(fp, c == '\n' ? -3L : -2L, 1) == 0);
            // After reading offset 10 the position is 11, and two back is 9. After an LF, three
            // back passes over the CR to the last character of the line. Once offset 0 is read,
            // the seek would go to -1, fails, and ends the loop.
            benchmark::DoNotOptimize(sum);
            c16::fclose(fp);
        },
        [&] {
            std::FILE* fp = std::fopen(path.c_str(), "r");
            long sum = 0;
            std::fseek(fp, -1L, SEEK_END);
            int c;
            do {
                c = std::getc(fp);
                sum += c;
            } while (std::fseek(fp, c == '\n' ? -3L : -2L, SEEK_CUR) == 0);
            benchmark::DoNotOptimize(sum);
            std::fclose(fp);
        });
    ::unlink(path.c_str());
}

BENCHMARK(BM_stream_write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stream_getc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stream_fscanf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stream_getw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_backward)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ whole programs

// Runs a program in a session of its own (no terminal: its key wait returns at
// once) with standard input from a file and standard output thrown away.
void run_program(const std::string& path, const std::string& input_file)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int in = ::open(input_file.c_str(), O_RDONLY);
        int out = ::open("/dev/null", O_WRONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (::chdir(scratch_dir.c_str()) != 0) ::_exit(126);
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int ws;
    ::waitpid(pid, &ws, 0);
}

std::string input_for(const std::string& name)
{
    std::string path = scratch_path("in-" + name);
    if (::access(path.c_str(), R_OK) == 0) return path;
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (name == "random_access") {
        // 1 MiB of typed text: lines of letters, then the end of the input.
        std::string line = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789\n";
        for (std::size_t n = 0; n < (1u << 20); n += line.size()) std::fputs(line.c_str(), fp);
    } else if (name == "average_until_negative") {
        for (int i = 0; i < 1000; ++i) std::fprintf(fp, "%d.%d\n", i % 97, i % 10);
    } else {
        std::fputs("42\n", fp);
    }
    std::fclose(fp);
    return path;
}

void BM_program(benchmark::State& state, const char* name)
{
    std::string ours = std::string(C16_BIN_DIR) + "/" + name, host = std::string(C16_HOST_DIR) + "/" + name;
    // Prepared before the timing starts, and the same file serves both programs.
    std::string input = input_for(name);
    side_by_side(
        state, 1, [&] { run_program(ours, input); }, [&] { run_program(host, input); });
}

// The second argument forms the name BM_program/random_access that Finalize looks up; the string
// selects the executable and its input.
BENCHMARK_CAPTURE(BM_program, random_access, "random_access")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_program, average_until_negative, "average_until_negative")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_program, two_digit_check, "two_digit_check")->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ the table

// Collects each pair's two figures, and over repetitions keeps the one whose
// ratio is the median; then prints every figure beside its host baseline.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            auto ours = r.counters.find("c16_ns"), host = r.counters.find("host_ns");
            if (ours == r.counters.end() || host == r.counters.end()) continue;
            runs_[r.benchmark_name()].push_back({ours->second.value, host->second.value});
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        struct Target {
            std::string name, figure;
            double most;  // the ratio ours/host must not exceed
        };
        std::vector<Target> targets;
        for (const char* c : {"d", "ld", "f8_2", "f", "lf12", "e", "e10_2", "s20"})
            targets.push_back({std::string("BM_print_") + c, std::string("print ") + c, 1.0 / 3});
        for (const char* c : {"d", "ld", "f", "lf", "s", "line", "c15"})
            targets.push_back({std::string("BM_scan_") + c, std::string("scan ") + c, 1.0 / 2});
        targets.push_back({"BM_stream_write", "write 64 MiB", 1.5});
        targets.push_back({"BM_stream_getc", "getc per call", 1.1});
        targets.push_back({"BM_stream_fscanf", "fscanf %d %d per call", 0.5});
        targets.push_back({"BM_stream_getw", "getw per call", 1.0});
        for (const char* a : {"262144", "1048576"})
            targets.push_back({std::string("BM_backward/") + a, std::string("backward walk ") + a, 1.0});
        for (const char* p : {"random_access", "average_until_negative", "two_digit_check"})
            targets.push_back({std::string("BM_program/") + p, std::string("program ") + p, 1.3});
        std::printf("\n%-34s %14s %14s %8s %8s\n", "figure", "c16 (ns)", "host (ns)", "ratio", "target");
        for (const Target& t : targets) {
            auto it = runs_.find(t.name);
            if (it == runs_.end()) continue;
            std::vector<Figures> v = it->second;
            std::sort(v.begin(), v.end(), [](const Figures& a, const Figures& b) { return a.ratio() < b.ratio(); });
            const Figures& m = v[v.size() / 2];
            std::printf("%-34s %14.1f %14.1f %8.2f %7s%.2f %s\n", t.figure.c_str(), m.ours, m.host, m.ratio(), "<=",
                        t.most, m.ratio() <= t.most ? "met" : "MISSED");
        }
    }

private:
    struct Figures {
        double ours, host;  // nanoseconds per call
        // Below 1 our side is the faster one.
        double ratio() const { return ours / host; }
    };
    std::map<std::string, std::vector<Figures>> runs_;
};

}  // namespace

namespace {

volatile pid_t benchmarks_child = 0;

void pass_on(int sig)
{
    if (benchmarks_child > 0) ::kill(benchmarks_child, sig);
}

}  // namespace

// The benchmarks run in a child process, so that the folder made for their
// files is removed however they end: normally, on a failed benchmark, or on a
// signal. The parent then ends as the child did.
int main(int argc, char** argv)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/c16-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("c16 benchmarks: cannot make a folder for their files");
        return 1;
    }
    scratch_dir = pattern;
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        benchmark::Initialize(&argc, argv);
        TableReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        std::fflush(nullptr);
        ::_exit(0);
    }
    // A signal that would end the parent is passed on to the child; the
    // parent waits for it to end, then tidies.
    benchmarks_child = child;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, pass_on);
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch_dir, ignored);
    if (child < 0) {
        std::perror("c16 benchmarks: fork");
        return 1;
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
