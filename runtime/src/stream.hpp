// The text stream: a buffer over a device (the console, a file, or memory).
//
// The buffer holds raw bytes as the device has them. Reading drops every CR
// and ends the data at a byte 26; writing turns each newline into CR LF.
// `base` is the device offset of buf[0], so a position is always exact. A
// device that cannot seek (the console, a pipe, a terminal opened by name) is
// read and written in order, and has no position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace c16 {

struct FILE {
    enum class Device : std::uint8_t { file, console_in, console_out, memory };
    enum class Dir : std::uint8_t { none, reading, writing };

    static constexpr std::size_t capacity = 32768;

    bool in_use = false;
    Device device = Device::file;
    Dir dir = Dir::none;
    bool can_read = false;
    bool can_write = false;
    bool append = false;
    bool seekable = false;    // positioned reads and writes; decided when opened
    bool unbuffered = false;  // written out at the end of every call
    bool eof = false;         // a read found the end of the data
    bool ended = false;       // the data have ended: at the end of the file or at a byte 26
    bool error = false;
    int fd = 0;  // only meaningful while in_use; a closed slot is all zeros, kept in .bss

    std::int64_t base = 0;  // device offset of buf[0]
    std::size_t rpos = 0;   // next raw byte to read
    std::size_t rend = 0;   // end of the bytes read into buf
    std::size_t wlen = 0;   // bytes waiting to be written
    std::size_t last = 0;   // raw index where the read of the last character started, for unget
    std::int64_t last_at = 0;  // that start's device offset, when it lies before the window

    // `last` when the read skipped more CRs than a window holds: it started at
    // last_at, before buf[0].
    static constexpr std::size_t before_window = static_cast<std::size_t>(-1);

    unsigned char* buf = nullptr;
    const unsigned char* mem_data = nullptr;  // memory device: what is read
    std::size_t mem_size = 0;
    std::string* mem_sink = nullptr;  // memory device: where writing goes

    unsigned char own[capacity] = {};

    // Back to a closed stream with no state, keeping the buffer's storage.
    void reset();

    // ---- reading

    // The next character of the data, 0 to 255, or -1 once they have ended.
    int get()
    {
        // The common case: a plain character in the window. (Once the data
        // have ended, rpos is at the end of the window or at the byte 26.)
        if (rpos < rend) {
            unsigned char c = buf[rpos];
            if (c != '\r' && c != 26) {
                last = rpos++;
                return c;
            }
        }
        return get_slow();
    }
    int get_slow()
    {
        std::size_t from = rpos;  // where this read starts, before any CR
        for (;;) {
            if (ended) {
                eof = true;
                return -1;
            }
            if (rpos < rend) {
                unsigned char c = buf[rpos];
                if (c == '\r') {
                    ++rpos;
                    continue;
                }
                if (c == 26) {
                    ended = eof = true;
                    return -1;
                }
                last = from;
                ++rpos;
                return c;
            }
            // The CRs skipped so far belong to this read: the next window
            // keeps them, so that unget can go back to where it started.
            if (!fill(from)) return -1;
        }
    }
    // Gives back the character that get returned last, with the CRs dropped
    // before it, so that the position is where that read started.
    void unget()
    {
        if (last != before_window)
            rpos = last;
        else
            unget_far();
    }
    void unget_far();
    // The next character without taking it.
    int peek()
    {
        int c = get();
        if (c >= 0) unget();
        return c;
    }
    // Reads the next window. The bytes from `from` to the end of the window
    // (CRs a read has skipped) are kept at its start, and `from` becomes their
    // new index; when they fill a whole window they cannot be kept, and
    // `from` becomes before_window (recording last_at) on a device that can
    // seek. False at the end of the data.
    bool fill(std::size_t& from);

    // ---- writing

    void put(unsigned char c)
    {
        if (dir != Dir::writing && !begin_write()) return;
        if (c == '\n') {
            if (wlen + 2 > capacity) flush();
            buf[wlen++] = '\r';
        } else if (wlen == capacity) {
            flush();
        }
        buf[wlen++] = c;
    }
    // Writes text, each newline as CR LF.
    void write_text(const char* s, std::size_t n);
    // Writes n copies of c (no newline).
    void fill_with(char c, std::size_t n);
    // Room for n bytes that hold no newline, straight in the buffer; nullptr
    // when the stream cannot take them. commit(k) then counts the k written.
    char* reserve(std::size_t n)
    {
        if (dir != Dir::writing && !begin_write()) return nullptr;
        if (capacity - wlen < n) {
            flush();
            if (capacity - wlen < n) return nullptr;
        }
        return reinterpret_cast<char*>(buf + wlen);
    }
    void commit(std::size_t n) { wlen += n; }
    bool begin_write();
    // Whether the stream was opened for writing; a write refused sets the
    // error flag.
    bool writable()
    {
        if (!can_write) error = true;
        return can_write;
    }
    // Writes out what is buffered; false when the device refused it.
    bool flush();
    // The end of a library call: an unbuffered stream is written out.
    void end_call()
    {
        if (unbuffered && wlen) flush();
    }

    // ---- positions

    // The position, or -1 on a device that cannot seek.
    std::int64_t tell() const;
    // False, changing nothing, for a target before the start or on a device
    // that cannot seek (what is buffered for writing is written out first).
    bool seek(std::int64_t offset, int origin);
    // Loads the window that starts at the device offset `start`, positioned
    // at `target`.
    void load(std::int64_t start, std::int64_t target);
};

namespace detail {

inline constexpr int stream_slots = 20;

// Writes all n bytes to fd, at the offset `at` when positioned; false on an
// error.
bool write_all(int fd, const unsigned char* p, std::size_t n, std::int64_t at = 0, bool positioned = false);
// Every stream a program can have open: the standard ones first.
extern FILE slots[stream_slots];
inline FILE& slot(int i) { return slots[i]; }

// A stream over bytes in memory, for the engines' tests and benchmarks:
// reading takes `data`, writing appends to `sink`.
FILE* open_memory(const void* data, std::size_t size, std::string* sink);
void close_memory(FILE* fp);

// The normal end and exit: every stream is written out, and every file closed.
void close_all();

}  // namespace detail

}  // namespace c16
