// The text stream over a real file, driven by operations from the fuzzer's
// bytes (write, seek, read, tell) and checked against a model: the file's
// bytes, the position, and the end of the data at a byte 26.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "c16/c16.hpp"
#include "stream.hpp"

namespace {

struct Model {
    std::string bytes;
    std::int64_t pos = 0;
    bool ended = false;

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
    }
    int read()
    {
        for (;;) {
            if (ended || pos >= static_cast<std::int64_t>(bytes.size())) return -1;
            unsigned char c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(pos)]);
            if (c == '\r') {
                ++pos;
                continue;
            }
            if (c == 26) {
                ended = true;
                return -1;
            }
            ++pos;
            return c;
        }
    }
    bool seek(std::int64_t off, int origin)
    {
        std::int64_t target = origin == 0 ? off : origin == 1 ? pos + off : static_cast<std::int64_t>(bytes.size()) + off;
        if (target < 0) return false;
        pos = target;
        ended = false;
        return true;
    }
};

void fail(const char* what, long a, long b)
{
    std::fprintf(stderr, "%s: stream %ld, model %ld\n", what, a, b);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char path[] = "/tmp/c16-stream-fuzz-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) return 0;
    ::close(fd);
    c16::FILE* fp = c16::fopen(path, "w+");
    if (!fp) return 0;
    Model m;
    std::size_t i = 0;
    auto next = [&]() -> int { return i < size ? data[i++] : 0; };
    while (i < size) {
        int op = next();
        switch (op % 5) {
        case 0: {  // write up to 8 bytes
            int n = next() % 9;
            for (int k = 0; k < n; ++k) {
                int c = next();
                fp->put(static_cast<unsigned char>(c));
                m.write(static_cast<unsigned char>(c));
            }
            break;
        }
        case 1: {  // seek
            int origin = next() % 3;
            int off = static_cast<std::int8_t>(next());
            bool a = fp->seek(off, origin), b = m.seek(off, origin);
            if (a != b) fail("seek result", a, b);
            break;
        }
        case 2: {  // read up to 8 characters
            int n = next() % 9;
            for (int k = 0; k < n; ++k) {
                int a = fp->get(), b = m.read();
                if (a != b) fail("read", a, b);
            }
            break;
        }
        case 3:
            if (fp->tell() != m.pos) fail("tell", static_cast<long>(fp->tell()), static_cast<long>(m.pos));
            break;
        case 4: {  // a word
            int w = next() | (next() << 8);
            c16::putw(c16::Int(w), fp);
            m.write(static_cast<unsigned char>(w & 0xFF));
            m.write(static_cast<unsigned char>((w >> 8) & 0xFF));
            break;
        }
        }
    }
    c16::fclose(fp);
    // What reached the file.
    std::FILE* host = std::fopen(path, "rb");
    std::string got;
    for (int c; (c = std::fgetc(host)) != EOF;) got.push_back(static_cast<char>(c));
    std::fclose(host);
    ::unlink(path);
    if (got != m.bytes) fail("file size", static_cast<long>(got.size()), static_cast<long>(m.bytes.size()));
    return 0;
}
