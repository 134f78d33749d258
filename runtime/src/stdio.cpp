/*
 * Streams live in a fixed table of slots, and a FILE pointer is the address of one of them.
 * Opening checks the mode, picks a free slot, finds the path on disk and opens it, and marks the
 * slot in use only once nothing more can fail. The read and write calls first check that the slot
 * is in use and allows that direction, then leave buffering to the FILE's own methods. A write
 * hands over its bytes with put() and finishes with one end_call().
 */
#include "c16/stdio.hpp"

#include "c16/stdlib.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "stream.hpp"

namespace c16 {

namespace {

// The first five slots are the standard streams: input, output, error, and
// the auxiliary and printer streams, which this machine keeps closed.
constexpr int first_free_slot = 5;

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_but_case(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (ascii_lower(*a) != ascii_lower(*b)) return false;
    // Equal only if both ended together: "AB" against "ABC" stops with 0 against 'C'.
    return *a == *b;
}

// The path to open for `name`: the name itself when it exists, else the one
// file of its folder whose name differs from it only in case, else the name.
std::string resolve(const char* name)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing and keeps its name.
    if (::lstat(name, &st) == 0) return name;
    std::string path = name;
    std::size_t cut = path.rfind('/');
    // The slash stays in the folder, so for "/NAME" the root is searched and not an empty path.
    std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    std::string leaf = cut == std::string::npos ? path : path.substr(cut + 1);
    if (leaf.empty()) return path;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return path;
    std::string found;
    int matches = 0;
    while (dirent* e = ::readdir(d)) {
        if (same_but_case(e->d_name, leaf.c_str())) {
            found = e->d_name;
            ++matches;
        }
    }
    ::closedir(d);
    // With both "Data.txt" and "DATA.TXT" present, "data.txt" picks neither: the name goes back
    // unchanged, so reading fails and writing creates a third file.
    if (matches != 1) return path;
    return cut == std::string::npos ? found : path.substr(0, cut + 1) + found;
}

}  // namespace

FILE* fopen(const char* name, const char* mode)
{
    if (!name || !mode || !*name) {
        errno = ENOENT;
        return nullptr;
    }
    bool plus = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+')
            plus = true;
        else if (*m != 't') {
            errno = EINVAL;
            return nullptr;
        }
    }
    int flags;
    bool can_read = false, can_write = false, append = false;
    switch (mode[0]) {
    case 'r':
        flags = plus ? O_RDWR : O_RDONLY;
        can_read = true;
        can_write = plus;
        break;
    case 'w':
        flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        can_write = true;
        can_read = plus;
        break;
    case 'a':
        flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        can_write = true;
        can_read = plus;
        append = true;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    FILE* f = nullptr;
    // The slot is found before the file is opened, so a full table fails before O_TRUNC could
    // empty an existing file.
    for (int i = first_free_slot; i < detail::stream_slots; ++i)
        if (!detail::slot(i).in_use) {
            f = &detail::slot(i);
            break;
        }
    if (!f) {
        errno = EMFILE;
        return nullptr;
    }
    std::string path = resolve(name);
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    struct stat st;
    // open() accepts a directory for reading, so it is turned away here; errno is set after
    // close(), which may change it.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return nullptr;
    }
    f->reset();
    f->in_use = true;
    f->device = FILE::Device::file;
    f->fd = fd;
    f->can_read = can_read;
    f->can_write = can_write;
    f->append = append;
    // A device that cannot seek (a pipe, a FIFO, a terminal) is read and
    // written in order.
    f->seekable = ::lseek(fd, 0, SEEK_CUR) >= 0;
    f->buf = f->own;
    // O_APPEND sends each write to the end of the file, so base starts at the size fstat gave.
    if (append) f->base = st.st_size;
    return f;
}

FILE* fopen_or_exit(const char* name, const char* mode)
{
    FILE* fp = fopen(name, mode);
    if (!fp) {
        // This exit is c16's own: it closes the streams and restores the terminal before the
        // process ends, so a caller never gets null back.
        fprintf(stderr, "Cannot open file %s.\n", name ? name : "");
        exit(1);
    }
    return fp;
}

Int fclose(FILE* fp)
{
    if (!fp || !fp->in_use) return EOF;
    bool ok = fp->flush();
    // A console stream is only flushed: its descriptor stays open and its slot in use.
    if (fp->device == FILE::Device::file) {
        if (::close(fp->fd) != 0) ok = false;
        fp->in_use = false;
    }
    return ok ? 0 : EOF;
}

Int fseek(FILE* fp, Long offset, Int origin)
{
    if (!fp || !fp->in_use) return -1;
    return fp->seek(offset.value(), origin.value()) ? 0 : -1;
}

Long ftell(FILE* fp)
{
    if (!fp || !fp->in_use) return -1;
    return Long(fp->tell());
}

Int feof(FILE* fp) { return fp && fp->eof ? 1 : 0; }

Int getc(FILE* fp)
{
    if (!fp || !fp->in_use || !fp->can_read) return EOF;
    return fp->get();
}

Int putc(Int c, FILE* fp)
{
    if (!fp || !fp->in_use || !fp->writable()) return EOF;
    // The result is the byte written, 0 to 255, so putting -1 returns 255 and not EOF.
    unsigned char b = static_cast<unsigned char>(c.value());
    fp->put(b);
    fp->end_call();
    return b;
}

Int getchar() { return getc(stdin); }

Int putchar(Int c) { return putc(c, stdout); }

Int getw(FILE* fp)
{
    if (!fp || !fp->in_use || !fp->can_read) return EOF;
    // Low byte first: 0x34 then 0x12 gives 0x1234. A lone last byte is consumed and EOF returned.
    int low = fp->get();
    if (low < 0) return EOF;
    int high = fp->get();
    if (high < 0) return EOF;
    return Int(low | (high << 8));
}

Int putw(Int w, FILE* fp)
{
    if (!fp || !fp->in_use || !fp->writable()) return EOF;
    // Unsigned, so the shift brings down the plain high byte: -2 becomes 0xFFFE, written as 0xFE,
    // 0xFF.
    std::uint16_t u = static_cast<std::uint16_t>(w.value());
    fp->put(static_cast<unsigned char>(u & 0xFF));
    fp->put(static_cast<unsigned char>(u >> 8));
    fp->end_call();
    return w;
}

}  // namespace c16
