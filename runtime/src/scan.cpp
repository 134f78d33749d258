// The input engine: one pass over the format, taking characters from the
// stream one at a time with one character of push-back. A conversion takes
// characters while they can continue its field; the first one that cannot is
// left in the input.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bytes.hpp"
#include "c16/format.hpp"
#include "stream.hpp"

namespace c16 {

namespace {

// A blank, or \t \n \v \f \r.
bool is_space(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= 4; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

void skip_space(FILE& f)
{
    // Straight over the buffer's window (a CR is white space as well, so the
    // CRs get() drops go with the rest), then through get() at its end.
    while (f.rpos < f.rend && is_space(f.buf[f.rpos])) ++f.rpos;
    if (f.rpos < f.rend && f.buf[f.rpos] != 26) return;
    for (;;) {
        int c = f.get();
        if (c < 0) return;
        if (!is_space(c)) {
            f.unget();
            return;
        }
    }
}

enum class Result { stored, no_match, ended };

// What %c keeps: every character but a CR and a byte 26, which get() handles.
// Where SSE2 is at hand, `stops` tests sixteen bytes at once: a bit for each
// one that ends the run.
struct KeepChar {
    bool operator()(unsigned char b) const { return b != '\r' && b != 26; }
#if defined(__SSE2__)
    static unsigned stops(__m128i v)
    {
        __m128i cr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
        __m128i eof = _mm_cmpeq_epi8(v, _mm_set1_epi8(26));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(cr, eof)));
    }
#endif
};

// What %s keeps: everything up to a white space (a CR among them) or a byte 26.
struct KeepWord {
    bool operator()(unsigned char b) const { return !is_space(b) && b != 26; }
#if defined(__SSE2__)
    static unsigned stops(__m128i v)
    {
        __m128i blank = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
        __m128i eof = _mm_cmpeq_epi8(v, _mm_set1_epi8(26));
        __m128i from_tab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));  // \t \n \v \f \r: 0 to 4
        __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8(4)), from_tab);
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(blank, eof), control)));
    }
#endif
};

// Whether Keep tests sixteen bytes at once.
#if defined(__SSE2__)
template <class Keep>
constexpr bool has_stops = requires(__m128i v) { Keep::stops(v); };
#else
template <class Keep>
constexpr bool has_stops = false;
#endif

// How many of the `avail` bytes at b, in f's buffer, keep holds for, from the
// first.
template <class Keep>
std::size_t run_length(const FILE& f, const unsigned char* b, std::size_t avail, Keep keep)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (has_stops<Keep>) {
        // Sixteen at a time while they lie in the buffer; those beyond the
        // window are read but not used.
        const unsigned char* limit = f.buf == f.own ? f.own + FILE::capacity : f.buf + f.rend;
        while (i < avail && b + i + 16 <= limit) {
            unsigned stop = Keep::stops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
            if (stop) {
                i += static_cast<std::size_t>(__builtin_ctz(stop));
                return i < avail ? i : avail;
            }
            i += 16;
        }
        if (i >= avail) return avail;
    }
#endif
    while (i < avail && keep(b[i])) ++i;
    return i;
}

// The characters after the one just taken, as far as `keep` holds for them
// and at most max: taken straight from the buffer's window, as get() would
// take them one by one. `keep` must be false for a CR and a byte 26, which
// get() handles. Stores them at out unless it is null; returns how many.
template <class Keep>
std::size_t take_run(FILE& f, char* out, std::size_t max, Keep keep)
{
    if (f.ended) return 0;
    const unsigned char* b = f.buf + f.rpos;
    std::size_t avail = f.rend - f.rpos;
    if (avail > max) avail = max;
    std::size_t i = 0;
    if (has_stops<Keep> || !out) {
        i = run_length(f, b, avail, keep);
        if (out) detail::copy_bytes(out, b, i);
    } else {
        // Tested one at a time: stored in the same pass.
        for (; i < avail && keep(b[i]); ++i) out[i] = static_cast<char>(b[i]);
    }
    if (i == 0) return 0;
    f.last = f.rpos + i - 1;
    f.rpos += i;
    return i;
}

// Takes the characters for which keep holds (keep is false for CR and 26), at
// most `width` of them (0: no limit) and at most what the destination holds
// less its NUL, and stores them with a NUL; the rest stays in the input. The
// number taken, or -1 when the data had already ended (nothing is stored).
template <class Keep>
long take_string(FILE& f, const detail::ScanDest& d, int width, Keep keep)
{
    char* out = static_cast<char*>(d.p);
    std::size_t room = d.p ? d.n - 1 : static_cast<std::size_t>(-1);
    std::size_t limit = width && static_cast<std::size_t>(width) < room ? static_cast<std::size_t>(width) : room;
    // What the window holds of the field first, then on through get(), which
    // reads past the window's end and over CRs.
    std::size_t k = take_run(f, out, limit, keep);
    int c = f.get();
    if (c < 0 && k == 0) return -1;
    while (c >= 0 && keep(static_cast<unsigned char>(c)) && k < limit) {
        if (out) out[k] = static_cast<char>(c);
        ++k;
        k += take_run(f, out ? out + k : nullptr, limit - k, keep);
        c = f.get();
    }
    if (c >= 0) f.unget();
    if (out) out[k] = 0;
    return static_cast<long>(k);
}

// Takes an optional sign and decimal digits; stores the low bits of a 32-bit
// accumulation.
Result scan_integer(FILE& f, int width, std::int32_t& out)
{
    int taken = 0;
    auto room = [&] { return width == 0 || taken < width; };
    int c = f.get();
    if (c < 0) return Result::ended;
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        ++taken;
        if (!room()) return Result::no_match;
        c = f.get();
    }
    std::uint32_t acc = 0;
    int digits = 0;
    while (c >= 0 && is_digit(c)) {
        acc = acc * 10u + static_cast<std::uint32_t>(c - '0');
        ++digits;
        ++taken;
        if (!room()) {
            c = -2;  // the width is used up: nothing more was read
            break;
        }
        c = f.get();
    }
    if (c >= 0) f.unget();
    // A sign alone before the end of the data: the data ended before a field.
    if (!digits) return c == -1 ? Result::ended : Result::no_match;
    out = static_cast<std::int32_t>(negative ? 0u - acc : acc);
    return Result::stored;
}

// The characters of a field: kept in place while they are few, in a string
// beyond that.
class FieldText {
public:
    void push(char c)
    {
        if (n_ < sizeof small_)
            small_[n_++] = c;
        else
            spill(c);
    }
    std::size_t size() const { return n_; }
    const char* data() const { return n_ <= sizeof small_ ? small_ : big_.data(); }

private:
    void spill(char c)
    {
        if (big_.empty()) big_.assign(small_, n_);
        big_.push_back(c);
        ++n_;
    }
    char small_[64];
    std::size_t n_ = 0;
    std::string big_;
};

// Digits d.ddd (and an exponent) whose whole number and power of ten are both
// exact in T give the nearest T with one multiplication or division, itself
// rounded to nearest. False when they are not.
template <class T>
bool exact_decimal(const char* first, const char* last, T& value)
{
    constexpr int exact_digits = std::is_same_v<T, float> ? 7 : 15;  // 10^d - 1 below 2^24 or 2^53
    constexpr int exact_powers = std::is_same_v<T, float> ? 10 : 22;
    static constexpr T powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t whole = 0;
    int digits = 0;  // significant digits in whole
    int scale = 0;   // value = whole * 10^scale
    bool point = false;
    const char* p = first;
    for (; p < last && (is_digit(*p) || (*p == '.' && !point)); ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (whole || *p != '0') ++digits;
        if (digits > exact_digits) return false;
        whole = whole * 10 + static_cast<unsigned>(*p - '0');
        if (point) --scale;
    }
    if (p < last) {  // e, a sign, digits
        ++p;
        bool negative = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+')) ++p;
        int exp = 0;
        for (; p < last; ++p) {
            if (exp > 1000) return false;
            exp = exp * 10 + (*p - '0');
        }
        scale += negative ? -exp : exp;
    }
    if (whole == 0) {
        value = 0;
        return true;
    }
    if (scale < -exact_powers || scale > exact_powers) return false;
    T m = static_cast<T>(whole);
    value = scale < 0 ? m / powers[-scale] : m * powers[scale];
    return true;
}

// The value of the text of a real field (digits with at most one point, and
// an exponent), the nearest T; beyond its range an infinity, below its
// smallest denormal 0.
template <class T>
T real_value(const char* first, const char* last)
{
    T value{};
    if (exact_decimal(first, last, value)) return value;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        std::string whole(first, last);
        long double wide = std::strtold(whole.c_str(), nullptr);
        value = wide > 1 ? __builtin_inf() : T(0);
    }
    (void)ptr;
    return value;
}

// How a real field's characters fall: an optional sign, digits with at most
// one point, and an optional exponent. `c` is the first character; take()
// takes the current one and gives the next (negative: none, which ends the
// field); taken() counts those taken.
struct RealShape {
    int digits = 0;
    std::size_t mantissa_end = 0;  // the characters that make the value
    int stop = 0;                  // the character after the field
};

template <class Take, class Taken>
RealShape real_shape(int c, Take take, Taken taken)
{
    RealShape shape;
    if (c == '-' || c == '+') c = take();
    for (; c >= 0 && is_digit(c); c = take()) ++shape.digits;
    if (c == '.')
        for (c = take(); c >= 0 && is_digit(c); c = take()) ++shape.digits;
    shape.mantissa_end = taken();
    if (shape.digits && (c == 'e' || c == 'E')) {
        c = take();
        if (c == '-' || c == '+') c = take();
        bool exp_digits = false;
        for (; c >= 0 && is_digit(c); c = take()) exp_digits = true;
        if (exp_digits) shape.mantissa_end = taken();
    }
    shape.stop = c;
    return shape;
}

// Stores the value of a field's text, its sign first.
template <class T>
void store_real(const char* text, std::size_t mantissa_end, T& out)
{
    const char* first = text;
    bool negative = *first == '-';
    if (*first == '+' || *first == '-') ++first;
    T value = real_value<T>(first, text + mantissa_end);
    out = negative ? -value : value;
}

// A real field read straight from the buffer's window, as scan_real would
// read it through get(). False, with nothing taken, when the field reaches a
// CR, a byte 26 or the end of the window before it ends (get() handles those).
template <class T>
bool scan_real_in_window(FILE& f, int width, T& out, Result& result)
{
    if (f.ended) return false;
    const unsigned char* b = f.buf + f.rpos;
    std::size_t avail = f.rend - f.rpos;
    std::size_t most = width ? static_cast<std::size_t>(width) : static_cast<std::size_t>(-1);
    constexpr int unknown = -3;  // beyond what the window can tell
    auto at = [&](std::size_t i) -> int {
        if (i >= most) return -2;  // the width is used up
        if (i >= avail || b[i] == '\r' || b[i] == 26) return unknown;
        return b[i];
    };
    std::size_t i = 0;
    RealShape shape = real_shape(at(0), [&] { return at(++i); }, [&] { return i; });
    if (shape.stop == unknown) return false;
    f.rpos += i;
    // As after get() and unget(): the stop character is the one read last,
    // unless the width ended the field first.
    if (shape.stop >= 0)
        f.last = f.rpos;
    else if (i)
        f.last = f.rpos - 1;
    if (!shape.digits) {
        result = Result::no_match;
        return true;
    }
    store_real(reinterpret_cast<const char*>(b), shape.mantissa_end, out);
    result = Result::stored;
    return true;
}

// A real field (see real_shape): the nearest value of the type is stored,
// beyond its range an infinity of the sign, below its smallest denormal 0.
template <class T>
Result scan_real(FILE& f, int width, T& out)
{
    Result result;
    if (scan_real_in_window(f, width, out, result)) return result;
    FieldText text;
    int c = f.get();
    if (c < 0) return Result::ended;
    auto take = [&] {
        text.push(static_cast<char>(c));
        // -2: the width is used up, nothing more read
        return c = width == 0 || static_cast<int>(text.size()) < width ? f.get() : -2;
    };
    RealShape shape = real_shape(c, take, [&] { return text.size(); });
    if (shape.stop >= 0) f.unget();
    if (!shape.digits) return shape.stop == -1 ? Result::ended : Result::no_match;
    store_real(text.data(), shape.mantissa_end, out);
    return Result::stored;
}

// The characters that end a scanset's field. A CR and a byte 26 count among
// them too: get() never gives them, so only a run taken from the buffer
// (take_run) meets them, and must leave them to get().
struct Scanset {
    bool stop[256];
    bool has(unsigned char c) const { return !stop[c]; }
};

// Parses the set after '['; returns the position of the closing ']'.
const char* parse_scanset(const char* p, Scanset& set)
{
    bool complement = *p == '^';
    if (complement) ++p;
    std::memset(set.stop, !complement, sizeof set.stop);
    const char* start = p;
    while (*p && (*p != ']' || p == start)) {
        unsigned char lo = static_cast<unsigned char>(*p);
        if (p[1] == '-' && p[2] && p[2] != ']') {
            unsigned char hi = static_cast<unsigned char>(p[2]);
            for (unsigned c = lo; c <= hi; ++c) set.stop[c] = complement;
            p += 3;
        } else {
            set.stop[lo] = complement;
            ++p;
        }
    }
    set.stop[static_cast<unsigned char>('\r')] = set.stop[26] = true;
    return p;
}

}  // namespace

namespace detail {

Int vscan(FILE* fp, const char* format, std::size_t size, const ScanDest* dests, std::size_t n)
{
    if (!fp || !fp->in_use || !fp->can_read) return EOF;
    FILE& f = *fp;
    int stored = 0;
    bool ended = false;
    std::size_t next = 0;
    const char* p = format;
    const char* end = format + size;
    while (p < end && !ended) {
        unsigned char fc = static_cast<unsigned char>(*p);
        if (is_space(fc)) {
            skip_space(f);
            ++p;
            continue;
        }
        if (fc != '%' || p[1] == '%') {
            if (fc == '%') ++p;
            int c = f.get();
            if (c < 0) {
                ended = true;
                break;
            }
            if (c != fc) {
                f.unget();
                break;
            }
            ++p;
            continue;
        }
        ++p;
        bool drop = *p == '*';
        if (drop) ++p;
        int width = detail::take_width(p);
        bool l = *p == 'l';
        if (l) ++p;
        char conv = *p++;
        Scanset set;  // filled only for a scanset
        if (conv == '[') p = parse_scanset(p, set) + 1;
        ScanDest none{ScanClass::none, nullptr, 0};
        const ScanDest& d = drop ? none : (next < n ? dests[next++] : none);
        Result r = Result::no_match;
        switch (conv) {
        case 'd': {
            skip_space(f);
            std::int32_t v = 0;
            r = scan_integer(f, width, v);
            if (r == Result::stored && d.p) {
                if (l)
                    *static_cast<Long*>(d.p) = Long(v);
                else
                    *static_cast<Int*>(d.p) = Int(v);
            }
            break;
        }
        case 'f':
        case 'e':
            skip_space(f);
            if (l) {
                double v = 0;
                r = scan_real(f, width, v);
                if (r == Result::stored && d.p) std::memcpy(d.p, &v, sizeof v);
            } else {
                float v = 0;
                r = scan_real(f, width, v);
                if (r == Result::stored && d.p) std::memcpy(d.p, &v, sizeof v);
            }
            break;
        case 's': {
            skip_space(f);
            long k = take_string(f, d, width, KeepWord{});
            r = k < 0 ? Result::ended : Result::stored;
            break;
        }
        case 'c': {
            int want = width ? width : 1;
            char* out = static_cast<char*>(d.p);
            std::size_t room = d.p ? d.n : static_cast<std::size_t>(-1);
            int k = 0;
            r = Result::stored;
            while (k < want) {
                if (static_cast<std::size_t>(k) >= room) break;
                int c = f.get();
                if (c < 0) {
                    r = k ? Result::no_match : Result::ended;
                    break;
                }
                if (out) out[k] = static_cast<char>(c);
                ++k;
                std::size_t limit = static_cast<std::size_t>(want) < room ? static_cast<std::size_t>(want) : room;
                if (static_cast<std::size_t>(k) < limit)
                    k += static_cast<int>(take_run(f, out ? out + k : nullptr, limit - static_cast<std::size_t>(k), KeepChar{}));
            }
            if (r == Result::no_match) ended = true;
            break;
        }
        case '[': {
            long k = take_string(f, d, width, [&set](unsigned char b) { return set.has(b); });
            // An empty match stores the empty string, counts nothing and goes on.
            if (k == 0) continue;
            r = k < 0 ? Result::ended : Result::stored;
            break;
        }
        }
        if (r == Result::ended) {
            ended = true;
            break;
        }
        if (r == Result::no_match) break;
        if (!drop) ++stored;
    }
    if (ended && stored == 0) return EOF;
    return stored;
}

}  // namespace detail

}  // namespace c16
