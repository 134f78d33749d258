// The text stream driven by operations from the fuzzer's bytes and checked
// against a model of the data and the position. Over a real file opened "w+":
// writes, runs long enough to cross the 32 KB window, seeks anywhere, reads by
// getc, by getw and by fscanf's %Nc, unget, tell; the file's bytes are checked
// at the end, and the stream must close without an error. A first byte 0xFE
// opens the file "w" and leaves out the reads. A first byte 0xFF reads a pipe
// opened by name instead: the same reads of the bytes sent, no position, every
// seek failing.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include "c16/c16.hpp"
#include "stream.hpp"

namespace {

constexpr std::size_t most_bytes = 256 * 1024;  // keeps a run short

struct Model {
    std::string bytes;
    std::int64_t pos = 0;
    bool ended = false;
    std::int64_t last = -1;  // where the read of the last character started; -1: no unget

    void write(unsigned char c)
    {
        if (c == '\n') put('\r');
        put(c);
    }
    void put(unsigned char c)
    {
        if (pos > static_cast<std::int64_t>(bytes.size())) bytes.resize(static_cast<std::size_t>(pos), 0);
        if (pos == static_cast<std::int64_t>(bytes.size()))
            bytes.push_back(static_cast<char>(c));
        else
            bytes[static_cast<std::size_t>(pos)] = static_cast<char>(c);
        ++pos;
        last = -1;
    }
    int read()
    {
        std::int64_t from = pos;
        for (;;) {
            if (ended || pos >= static_cast<std::int64_t>(bytes.size())) {
                last = -1;
                return -1;
            }
            unsigned char c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(pos)]);
            if (c == '\r') {
                ++pos;
                continue;
            }
            if (c == 26) {
                ended = true;
                last = -1;
                return -1;
            }
            ++pos;
            last = from;
            return c;
        }
    }
    void unget() { pos = last; }
    bool seek(std::int64_t off, int origin)
    {
        std::int64_t target = origin == 0 ? off : origin == 1 ? pos + off : static_cast<std::int64_t>(bytes.size()) + off;
        last = -1;
        if (target < 0) return false;
        pos = target;
        ended = false;
        return true;
    }
};

[[noreturn]] void fail(const char* what, long a, long b)
{
    std::fprintf(stderr, "%s: stream %ld, model %ld\n", what, a, b);
    std::abort();
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t i = 0;
    bool more() const { return i < size; }
    int next() { return i < size ? data[i++] : 0; }
    int next16() { return next() | next() << 8; }
};

// n characters by getc, against the model's.
void read_chars(c16::FILE* fp, Model& m, int n)
{
    for (int k = 0; k < n; ++k) {
        int a = c16::getc(fp).value(), b = m.read();
        if (a != b) fail("read", a, b);
    }
}

// n words by getw, the low byte first, against the model's.
void read_words(c16::FILE* fp, Model& m, int n)
{
    for (int k = 0; k < n; ++k) {
        int low = m.read();
        int high = low < 0 ? -1 : m.read();
        int b = low < 0 || high < 0 ? -1 : static_cast<std::int16_t>(low | high << 8);
        int a = c16::getw(fp).value();
        if (a != b) fail("getw", a, b);
    }
}

// Up to 8 characters by getc (a byte below 128) or up to 8 words by getw.
void read_few(c16::FILE* fp, Model& m, int byte)
{
    if (byte < 128)
        read_chars(fp, m, byte % 9);
    else
        read_words(fp, m, byte % 9);
}

// n characters by one fscanf %Nc, as a program reads a field of a width:
// stored one for one, and counted only when all n came.
void read_field(c16::FILE* fp, Model& m, std::size_t n)
{
    if (n == 0) return;
    std::string want;
    for (int b; want.size() < n && (b = m.read()) >= 0;) want.push_back(static_cast<char>(b));
    std::string got(n, 0);
    for (std::size_t j = 0; j < want.size(); ++j) got[j] = static_cast<char>(~want[j]);  // unlike what comes
    const std::string format = "%" + std::to_string(n) + "c";
    const c16::detail::ScanDest d{c16::detail::ScanClass::char_array, got.data(), n};
    int count = c16::detail::vscan(fp, format.c_str(), format.size(), &d, 1);
    if (count != (want.size() == n ? 1 : EOF)) fail("%Nc count", count, want.size() == n ? 1 : EOF);
    for (std::size_t j = 0; j < want.size(); ++j)
        if (got[j] != want[j])
            fail("%Nc character", static_cast<unsigned char>(got[j]), static_cast<unsigned char>(want[j]));
}

void unget(c16::FILE* fp, Model& m)
{
    if (m.last < 0) return;  // only right after a character was read
    fp->unget();
    m.unget();
}

// Mode "w+", or "w" when not `reads`: a stream that cannot read, where the reading
// operations are left out.
void run_file(Input& in, bool reads)
{
    char path[] = "/tmp/c16-stream-fuzz-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) return;
    ::close(fd);
    c16::FILE* fp = c16::fopen(path, reads ? "w+" : "w");
    if (!fp) return;
    Model m;
    while (in.more()) {
        int op = in.next();
        switch (op % 9) {
        case 0: {  // write up to 8 bytes
            int n = in.next() % 9;
            for (int k = 0; k < n; ++k) {
                int c = in.next();
                fp->put(static_cast<unsigned char>(c));
                m.write(static_cast<unsigned char>(c));
            }
            break;
        }
        case 1: {  // seek nearby
            int origin = in.next() % 3;
            int off = static_cast<std::int8_t>(in.next());
            bool a = fp->seek(off, origin), b = m.seek(off, origin);
            if (a != b) fail("seek result", a, b);
            break;
        }
        case 2: {  // read up to 8 characters, or up to 8 words
            int byte = in.next();
            if (reads) read_few(fp, m, byte);
            break;
        }
        case 3:
            if (fp->tell() != m.pos) fail("tell", static_cast<long>(fp->tell()), static_cast<long>(m.pos));
            break;
        case 4: {  // a word
            int w = in.next16();
            c16::putw(c16::Int(w), fp);
            m.write(static_cast<unsigned char>(w & 0xFF));
            m.write(static_cast<unsigned char>((w >> 8) & 0xFF));
            break;
        }
        case 5:
            if (reads) unget(fp, m);
            break;
        case 6:  // a field of up to 32767 characters
            if (reads) read_field(fp, m, static_cast<std::size_t>(in.next16() & 0x7FFF));
            break;
        case 7: {  // a run of one byte, up to 64 KB
            std::size_t n = static_cast<std::size_t>(in.next16()) + 1;
            int c = in.next();
            if (m.bytes.size() + 2 * n > most_bytes) break;
            for (std::size_t k = 0; k < n; ++k) {
                fp->put(static_cast<unsigned char>(c));
                m.write(static_cast<unsigned char>(c));
            }
            break;
        }
        case 8: {  // seek anywhere in the file (or just past it), from any origin
            int origin = in.next() % 3;
            std::int64_t target = in.next16() | static_cast<std::int64_t>(in.next() % 4) << 16;
            target %= static_cast<std::int64_t>(m.bytes.size()) + 16;
            std::int64_t off = origin == 0 ? target : origin == 1 ? target - m.pos : target - static_cast<std::int64_t>(m.bytes.size());
            bool a = fp->seek(off, origin), b = m.seek(off, origin);
            if (a != b) fail("far seek result", a, b);
            break;
        }
        }
    }
    if (fp->error) fail("error flag", 1, 0);
    if (c16::fclose(fp) != 0) fail("fclose", -1, 0);
    // What reached the file.
    std::FILE* host = std::fopen(path, "rb");
    std::string got;
    for (int c; (c = std::fgetc(host)) != EOF;) got.push_back(static_cast<char>(c));
    std::fclose(host);
    ::unlink(path);
    if (got != m.bytes) fail("file size", static_cast<long>(got.size()), static_cast<long>(m.bytes.size()));
}

void run_pipe(Input& in)
{
    // The bytes to send come first (ops 0 and 1), the reads after them.
    Model m;
    std::size_t reads_from = in.size;
    while (in.more()) {
        std::size_t at = in.i;
        int op = in.next();
        if (op % 3 == 0) {
            int n = in.next() % 9;
            for (int k = 0; k < n; ++k) m.bytes.push_back(static_cast<char>(in.next()));
        } else if (op % 3 == 1) {
            std::size_t n = static_cast<std::size_t>(in.next16()) + 1;
            int c = in.next();
            if (m.bytes.size() + n <= most_bytes) m.bytes.append(n, static_cast<char>(c));
        } else {
            reads_from = at + 1;
            break;
        }
    }
    in.i = reads_from;
    int p[2];
    if (::pipe(p) != 0) return;
    std::string name = "/proc/self/fd/" + std::to_string(p[0]);
    c16::FILE* fp = c16::fopen(name.c_str(), "r");
    ::close(p[0]);
    std::thread writer([&] {
        for (std::size_t done = 0; done < m.bytes.size();) {
            ssize_t w = ::write(p[1], m.bytes.data() + done, m.bytes.size() - done);
            if (w <= 0) break;
            done += static_cast<std::size_t>(w);
        }
        ::close(p[1]);
    });
    if (fp) {
        while (in.more()) {
            int op = in.next();
            switch (op % 5) {
            case 0:
                read_few(fp, m, in.next());
                break;
            case 1:
                read_field(fp, m, static_cast<std::size_t>(in.next16() & 0x7FFF));
                break;
            case 2:
                unget(fp, m);
                break;
            case 3:
                if (fp->tell() != -1) fail("tell on a pipe", static_cast<long>(fp->tell()), -1);
                break;
            case 4: {
                int origin = in.next() % 3;
                if (fp->seek(static_cast<std::int8_t>(in.next()), origin)) fail("seek on a pipe", 1, 0);
                break;
            }
            }
        }
        c16::fclose(fp);  // the writer, if still sending, then meets a closed pipe
    }
    writer.join();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet_pipes = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)quiet_pipes;
    Input in{data, size};
    if (size && data[0] == 0xFF) {
        in.i = 1;
        run_pipe(in);
    } else if (size && data[0] == 0xFE) {
        in.i = 1;
        run_file(in, false);
    } else {
        run_file(in, true);
    }
    return 0;
}
