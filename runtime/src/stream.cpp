#include "stream.hpp"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "terminal.hpp"

namespace c16 {

constinit FILE detail::slots[detail::stream_slots];

namespace {

// Reads up to n bytes at the device offset `at`; -1 on an error.
ssize_t device_read(FILE& f, unsigned char* to, std::size_t n, std::int64_t at)
{
    switch (f.device) {
    case FILE::Device::memory: {
        if (at >= static_cast<std::int64_t>(f.mem_size)) return 0;
        std::size_t k = f.mem_size - static_cast<std::size_t>(at);
        if (k > n) k = n;
        std::memcpy(to, f.mem_data + at, k);
        return static_cast<ssize_t>(k);
    }
    case FILE::Device::console_in:
        // At a terminal the keyboard's line editor delivers the lines;
        // otherwise the console is read in order, as any device that cannot seek.
        if (detail::keyboard_reads_lines()) return static_cast<ssize_t>(detail::read_line(to, n));
        [[fallthrough]];
    case FILE::Device::console_out:
    case FILE::Device::file:
        for (;;) {
            ssize_t r = f.seekable ? ::pread(f.fd, to, n, at) : ::read(f.fd, to, n);
            if (r < 0 && errno == EINTR) continue;
            return r;
        }
    }
    return -1;
}


std::int64_t device_size(const FILE& f)
{
    if (f.device == FILE::Device::memory) return static_cast<std::int64_t>(f.mem_size);
    struct stat st;
    if (::fstat(f.fd, &st) != 0) return 0;
    return st.st_size;
}

}  // namespace

void FILE::reset()
{
    in_use = false;
    device = Device::file;
    dir = Dir::none;
    can_read = can_write = append = seekable = unbuffered = eof = ended = error = false;
    fd = -1;
    base = 0;
    rpos = rend = wlen = last = 0;
    last_at = 0;
    buf = own;
    mem_data = nullptr;
    mem_size = 0;
    mem_sink = nullptr;
}

bool FILE::fill(std::size_t& from)
{
    if (ended) {
        eof = true;
        return false;
    }
    if (dir != Dir::reading) {
        if (dir == Dir::writing) flush();
        rpos = rend = from = 0;
        dir = Dir::reading;
    }
    // The window moves on past what has been read. At the end of the data it
    // stays where it was (or holds only the bytes kept), so that a seek back
    // into it needs no read.
    std::int64_t next = base + static_cast<std::int64_t>(rend);
    if (device == Device::memory) {
        // Memory is read in place.
        if (next >= static_cast<std::int64_t>(mem_size)) {
            ended = eof = true;
            return false;
        }
        buf = const_cast<unsigned char*>(mem_data) + next;
        base = next;
        rpos = from = 0;
        rend = mem_size - static_cast<std::size_t>(next);
        return true;
    }
    std::size_t keep = from < rend ? rend - from : 0;
    if (keep == capacity) {
        // Where the read started can only be found again by seeking there; on a
        // device that cannot seek it has no position to keep.
        if (seekable) last_at = base + static_cast<std::int64_t>(from);
        from = seekable ? before_window : 0;
        keep = 0;
    }
    if (keep) {
        std::memmove(buf, buf + rend - keep, keep);
        base = next - static_cast<std::int64_t>(keep);
        rpos = rend = keep;
        from = 0;
    }
    ssize_t n = device_read(*this, buf + keep, capacity - keep, next);
    if (n <= 0) {
        if (n < 0) error = true;
        ended = eof = true;
        return false;
    }
    if (!keep) {
        base = next;
        if (from != before_window) from = 0;
    }
    rpos = keep;
    rend = keep + static_cast<std::size_t>(n);
    return true;
}

void FILE::unget_far()
{
    load(last_at, last_at);
    last = rpos;
}

bool FILE::begin_write()
{
    if (!can_write) {
        error = true;
        return false;
    }
    if (dir == Dir::reading) {
        base += static_cast<std::int64_t>(rpos);
        rpos = rend = 0;
    }
    buf = own;
    if (append && device == Device::file) base = device_size(*this);
    dir = Dir::writing;
    wlen = 0;
    return true;
}

void FILE::write_text(const char* s, std::size_t n)
{
    if (dir != Dir::writing && !begin_write()) return;
    // Short text, with room even if it were all newlines: copied in one pass.
    if (n <= 64 && capacity - wlen >= 2 * n) {
        unsigned char* o = buf + wlen;
        for (const char* e = s + n; s < e; ++s) {
            if (*s == '\n') *o++ = '\r';
            *o++ = static_cast<unsigned char>(*s);
        }
        wlen = static_cast<std::size_t>(o - buf);
        return;
    }
    while (n) {
        const void* nl = std::memchr(s, '\n', n);
        std::size_t run = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - s) : n;
        while (run) {
            if (wlen == capacity) flush();
            std::size_t k = capacity - wlen;
            if (k > run) k = run;
            std::memcpy(buf + wlen, s, k);
            wlen += k;
            s += k;
            n -= k;
            run -= k;
        }
        if (nl) {
            put('\n');
            ++s;
            --n;
        }
    }
}

void FILE::fill_with(char c, std::size_t n)
{
    if (dir != Dir::writing && !begin_write()) return;
    while (n) {
        if (wlen == capacity) flush();
        std::size_t k = capacity - wlen;
        if (k > n) k = n;
        std::memset(buf + wlen, c, k);
        wlen += k;
        n -= k;
    }
}

bool FILE::flush()
{
    if (dir != Dir::writing || wlen == 0) return !error;
    bool ok = true;
    switch (device) {
    case Device::memory:
        if (mem_sink) mem_sink->append(reinterpret_cast<const char*>(buf), wlen);
        break;
    case Device::console_in:
    case Device::console_out:
        ok = detail::write_all(fd, buf, wlen, 0, false);
        detail::console_wrote(fd, buf, wlen);
        break;
    case Device::file:
        ok = detail::write_all(fd, buf, wlen, base, seekable && !append);
        break;
    }
    if (!ok) error = true;
    base += static_cast<std::int64_t>(wlen);
    wlen = 0;
    return ok;
}

std::int64_t FILE::tell() const
{
    if (!seekable) return -1;
    if (dir == Dir::writing) return base + static_cast<std::int64_t>(wlen);
    return base + static_cast<std::int64_t>(rpos);
}

bool FILE::seek(std::int64_t offset, int origin)
{
    if (!seekable) {
        if (dir == Dir::writing) flush();
        return false;
    }
    std::int64_t target;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = tell() + offset;
        break;
    case 2:
        if (dir == Dir::writing) flush();
        target = device_size(*this) + offset;
        break;
    default:
        return false;
    }
    if (target < 0) return false;
    if (dir == Dir::writing) flush();
    ended = eof = false;
    if (dir == Dir::reading && target >= base && target <= base + static_cast<std::int64_t>(rend)) {
        rpos = static_cast<std::size_t>(target - base);
        return true;
    }
    if (!can_read) {
        // Nothing to read: the next write starts at the target.
        dir = Dir::none;
        base = target;
        rpos = rend = 0;
        return true;
    }
    if (device == Device::memory) {
        // Memory is read in place: the window is all of it from the target.
        dir = Dir::reading;
        base = target;
        rpos = 0;
        rend = target < static_cast<std::int64_t>(mem_size) ? mem_size - static_cast<std::size_t>(target) : 0;
        buf = const_cast<unsigned char*>(mem_data) + (target < static_cast<std::int64_t>(mem_size) ? target : 0);
        return true;
    }
    // A step back loads the window that ends at the target, so that a walk
    // backward through the file reads each block once.
    std::int64_t start = target;
    if (target < base && target + 1 >= static_cast<std::int64_t>(capacity))
        start = target + 1 - static_cast<std::int64_t>(capacity);
    else if (target < base)
        start = 0;
    load(start, target);
    return true;
}

void FILE::load(std::int64_t start, std::int64_t target)
{
    dir = Dir::reading;
    base = start;
    rpos = rend = 0;
    ssize_t n = device_read(*this, buf, capacity, base);
    if (n < 0) {
        error = true;
        n = 0;
    }
    rend = static_cast<std::size_t>(n);
    if (target - base > static_cast<std::int64_t>(rend)) {
        // Beyond the end: the next read finds the end there.
        base = target;
        rend = 0;
    }
    rpos = static_cast<std::size_t>(target - base);
}

namespace detail {

bool write_all(int fd, const unsigned char* p, std::size_t n, std::int64_t at, bool positioned)
{
    while (n) {
        ssize_t w = positioned ? ::pwrite(fd, p, n, at) : ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        at += w;
    }
    return true;
}


FILE* open_memory(const void* data, std::size_t size, std::string* sink)
{
    FILE* f = new FILE;
    f->reset();
    f->in_use = true;
    f->device = FILE::Device::memory;
    f->can_read = data != nullptr;
    f->can_write = sink != nullptr;
    f->seekable = true;
    f->buf = f->own;
    f->mem_data = static_cast<const unsigned char*>(data);
    f->mem_size = size;
    f->mem_sink = sink;
    return f;
}

void close_memory(FILE* fp)
{
    fp->flush();
    delete fp;
}

void close_all()
{
    for (int i = 0; i < stream_slots; ++i) {
        FILE& f = slots[i];
        if (!f.in_use) continue;
        f.flush();
        if (f.device == FILE::Device::file) {
            ::close(f.fd);
            f.in_use = false;
        }
    }
}

}  // namespace detail

}  // namespace c16
