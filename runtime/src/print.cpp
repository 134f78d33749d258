// The output engine: a format walked once. The usual conversions are laid out
// straight in the stream's buffer; the rest are turned into a field of a few
// segments (text, or a run of zeros), padded to its width and written.
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bytes.hpp"
#include "c16/format.hpp"
#include "data_space.hpp"
#include "stream.hpp"

namespace c16 {

namespace {

struct Spec {
    bool left = false;   // '-'
    bool zero = false;   // '0'
    bool plus = false;   // '+'
    bool space = false;  // ' '
    int width = 0;
    int precision = -1;  // -1: none given
};

// A converted value: a sign, then up to four segments, each text or zeros.
struct Field {
    char sign = 0;  // '-', '+', ' ' or 0
    struct Segment {
        const char* text;  // nullptr: a run of zeros
        std::size_t size;
    } seg[4];
    int count = 0;
    bool numeric = true;  // '0' fills after the sign; a string is padded with blanks
    bool newline = false;  // the text holds a newline, which the stream turns into CR LF

    void text(const char* p, std::size_t n)
    {
        if (n) seg[count++] = {p, n};
    }
    void zeros(std::size_t n)
    {
        if (n) seg[count++] = {nullptr, n};
    }
    std::size_t size() const
    {
        std::size_t n = sign ? 1 : 0;
        for (int i = 0; i < count; ++i) n += seg[i].size;
        return n;
    }
};

using detail::copy_bytes;
using detail::repeat_byte;

// Whether AddressSanitizer watches every byte read.
#if defined(__SANITIZE_ADDRESS__)
#define C16_CHECKED_READS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define C16_CHECKED_READS 1
#endif
#endif

// The characters of s before its NUL, at most `limit`, noting whether a
// newline is among them.
#if defined(__SSE2__) && !defined(C16_CHECKED_READS)
// Sixteen bytes at a time with aligned loads: none reaches into a page the
// string does not, though they read bytes around it, as the C library's strlen
// does. (Under AddressSanitizer the C library's routines do it, checked.)
inline std::size_t string_span(const char* s, std::size_t limit, bool& newline)
{
    if (limit == 0) return 0;
    auto at = reinterpret_cast<std::uintptr_t>(s);
    const auto* block = reinterpret_cast<const __m128i*>(at & ~std::uintptr_t{15});
    std::size_t lead = at & 15;
    unsigned mine = ~0u << lead;  // in the first block, the bytes from s on
    for (std::size_t done = 0;; done += 16, ++block, mine = ~0u) {
        __m128i v = _mm_load_si128(block);
        auto nul = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & mine;
        auto nl = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))) & mine;
        // Byte j of this block is s[done + j - lead].
        std::size_t covered = done + 16 - lead;
        if (!nul && covered < limit) {
            if (nl) newline = true;
            continue;
        }
        std::size_t k = nul ? done + static_cast<std::size_t>(__builtin_ctz(nul)) - lead : covered;
        if (k > limit) k = limit;
        if (nl && done + static_cast<std::size_t>(__builtin_ctz(nl)) - lead < k) newline = true;
        return k;
    }
}
#else
std::size_t string_span(const char* s, std::size_t limit, bool& newline)
{
    std::size_t k = strnlen(s, limit);
    if (std::memchr(s, '\n', k)) newline = true;
    return k;
}
#endif

void emit(FILE& f, const Field& field, const Spec& spec, std::size_t& written)
{
    std::size_t n = field.size();
    std::size_t pad = spec.width > 0 && static_cast<std::size_t>(spec.width) > n ? spec.width - n : 0;
    bool zero_fill = spec.zero && !spec.left && field.numeric;
    // A short field with no newline is laid out straight in the stream's buffer.
    constexpr std::size_t short_field = 256;
    bool plain = n + pad <= short_field && !field.newline;
    char* out = plain ? f.reserve(n + pad) : nullptr;
    if (out) {
        char* o = out;
        if (pad && !spec.left && !zero_fill) o = repeat_byte(o, ' ', pad);
        if (field.sign) *o++ = field.sign;
        if (pad && zero_fill) o = repeat_byte(o, '0', pad);
        for (int i = 0; i < field.count; ++i) {
            const Field::Segment& g = field.seg[i];
            o = g.text ? copy_bytes(o, g.text, g.size) : repeat_byte(o, '0', g.size);
        }
        if (pad && spec.left) o = repeat_byte(o, ' ', pad);
        f.commit(n + pad);
        written += n + pad;
        return;
    }
    if (pad && !spec.left && !zero_fill) f.fill_with(' ', pad);
    if (field.sign) f.put(static_cast<unsigned char>(field.sign));
    if (pad && zero_fill) f.fill_with('0', pad);
    for (int i = 0; i < field.count; ++i) {
        if (field.seg[i].text)
            f.write_text(field.seg[i].text, field.seg[i].size);
        else
            f.fill_with('0', field.seg[i].size);
    }
    if (pad && spec.left) f.fill_with(' ', pad);
    written += n + pad;
}

char sign_of(bool negative, const Spec& spec)
{
    return negative ? '-' : spec.plus ? '+' : spec.space ? ' ' : 0;
}

// The decimal digits of v, two at a time from the last, ending at `end`;
// returns the first.
char* decimal(std::uint32_t v, char* end)
{
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (v >= 100) {
        unsigned k = (v % 100) * 2;
        v /= 100;
        end -= 2;
        end[0] = pairs[k];
        end[1] = pairs[k + 1];
    }
    if (v >= 10) {
        end -= 2;
        end[0] = pairs[v * 2];
        end[1] = pairs[v * 2 + 1];
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

// How many decimal digits v has: from its bit length, with one comparison.
std::size_t digit_count(std::uint32_t v)
{
    static constexpr std::uint32_t powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    v |= 1;  // the same digits; and 0 has one
    int guess = (32 - __builtin_clz(v)) * 1233 >> 12;  // the digits, or one less
    return static_cast<std::size_t>(guess + (v >= powers[guess]));
}

// The magnitude of an integer argument (every one fits in 32 bits).
std::uint32_t magnitude(std::int64_t v, bool negative)
{
    return static_cast<std::uint32_t>(negative ? -v : v);
}

// An integer: the precision is the least number of digits.
void integer_field(Field& field, char* buf, std::int64_t v, bool is_signed, const Spec& spec)
{
    bool negative = is_signed && v < 0;
    char* end = buf + 24;
    std::size_t digits = static_cast<std::size_t>(end - decimal(magnitude(v, negative), end));
    if (spec.precision == 0 && v == 0) digits = 0;
    field.sign = is_signed ? sign_of(negative, spec) : 0;
    if (spec.precision > 0 && static_cast<std::size_t>(spec.precision) > digits)
        field.zeros(static_cast<std::size_t>(spec.precision) - digits);
    field.text(end - digits, digits);
}

// A number of `count` characters with its sign, padded to its width, laid out
// straight in the stream's buffer; `put_digits` writes the characters where
// they go. False, with nothing written, when the stream has no room.
template <class PutDigits>
bool put_number(FILE& f, char sign, std::size_t count, const Spec& spec, std::size_t& written, PutDigits put_digits)
{
    std::size_t n = count + (sign ? 1 : 0);
    std::size_t pad = spec.width > 0 && static_cast<std::size_t>(spec.width) > n ? spec.width - n : 0;
    char* o = f.reserve(n + pad);
    if (!o) return false;
    bool zero_fill = spec.zero && !spec.left;
    if (pad && !spec.left && !zero_fill) o = repeat_byte(o, ' ', pad);
    if (sign) *o++ = sign;
    if (pad && zero_fill) o = repeat_byte(o, '0', pad);
    put_digits(o);
    if (pad && spec.left) repeat_byte(o + count, ' ', pad);
    f.commit(n + pad);
    written += n + pad;
    return true;
}

// The usual integer, with no precision: laid out straight in the stream's
// buffer, with no field in between. False when the stream has no room. (Kept
// out of the format loop, as the reals are: each runs faster in a frame of its
// own.)
[[gnu::noinline]] bool put_integer(FILE& f, std::int64_t v, bool is_signed, const Spec& spec, std::size_t& written)
{
    bool negative = is_signed && v < 0;
    std::uint32_t mag = magnitude(v, negative);
    std::size_t count = digit_count(mag);
    char sign = is_signed ? sign_of(negative, spec) : 0;
    return put_number(f, sign, count, spec, written, [mag, count](char* o) { decimal(mag, o + count); });
}

// A string with no newline, padded to its width, copied straight into the
// stream's buffer. False, with nothing written, when it holds a newline or
// the stream has no room (the general path does those).
bool put_string(FILE& f, const char* s, std::size_t limit, const Spec& spec, std::size_t& written)
{
    bool newline = false;
    std::size_t k = string_span(s, limit, newline);
    if (newline) return false;
    std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    std::size_t pad = width > k ? width - k : 0;
    char* o = f.reserve(k + pad);
    if (!o) return false;
    if (pad && !spec.left) o = repeat_byte(o, ' ', pad);
    copy_bytes(o, s, k);
    if (pad && spec.left) repeat_byte(o + k, ' ', pad);
    f.commit(k + pad);
    written += k + pad;
    return true;
}

constexpr int significant_limit = 18;  // digits a real prints before zeros

// The 18 leading significant digits of |v| (rounded to nearest, ties to even)
// and the decimal exponent of the first.
int leading_digits(double v, char* digits)
{
    char tmp[40];
    char* end = std::to_chars(tmp, tmp + sizeof tmp, v < 0 ? -v : v, std::chars_format::scientific,
                              significant_limit - 1)
                    .ptr;
    // d.ddddddddddddddddde±x
    digits[0] = tmp[0];
    std::memcpy(digits + 1, tmp + 2, significant_limit - 1);
    int exp = 0;
    std::from_chars(tmp + significant_limit + 2 + (tmp[significant_limit + 2] == '+' ? 1 : 0), end, exp);
    return exp;
}

// A lower bound, off by at most 2, of the decimal exponent of v's leading digit.
int exponent_lower_bound(double v)
{
    int e2;  // v = m * 2^e2, 0.5 <= m < 1
    std::uint64_t bits;
    __builtin_memcpy(&bits, &v, sizeof bits);
    int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased != 0)
        e2 = biased - 1022;
    else
        __builtin_frexp(v, &e2);  // a denormal
    // floor((e2 - 1) * log10(2)), exact in integers for |e2| up to 1650
    return ((e2 - 1) * 78913 >> 18) - 1;
}

__extension__ typedef unsigned __int128 Wide;

// 5^0 .. 5^27: every power of five below 2^64.
constexpr struct PowersOfFive {
    std::uint64_t at[28];
    constexpr PowersOfFive() : at()
    {
        std::uint64_t x = 1;
        for (std::uint64_t& p : at) p = x, x *= 5;
    }
} powers_of_five;

// mag * 10^k, exactly: its whole part, how the fraction dropped compares with
// one half (below, equal, above: -1, 0, 1), and whether there is one.
struct Scaled {
    std::uint64_t whole;
    int half;
    bool inexact;
};

// Computes mag * 10^k (mag finite and positive) in 128-bit integers, as
// m * 5^k * 2^(e + k) for mag = m * 2^e; false when the numbers do not fit.
bool scale(double mag, int k, Scaled& out)
{
    std::uint64_t bits;
    __builtin_memcpy(&bits, &mag, sizeof bits);
    int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased) m |= std::uint64_t{1} << 52, e = biased - 1075;
    if (k > 27 || k < -27) return false;
    Wide num = m;
    Wide den = 1;
    if (k >= 0)
        num *= powers_of_five.at[k];  // below 2^117
    else
        den = powers_of_five.at[-k];
    int shift = e + k;
    if (shift >= 0) {
        if (shift > 126 || num >> (127 - shift)) return false;
        num <<= shift;
    } else if (den == 1) {
        // A power of two below: the fraction is the bits shifted out.
        int s = -shift;
        if (s < 64 && !(num >> 64)) {
            // The usual case, in 64 bits.
            auto low = static_cast<std::uint64_t>(num);
            std::uint64_t r = low & ((std::uint64_t{1} << s) - 1);
            std::uint64_t half = std::uint64_t{1} << (s - 1);
            out = {low >> s, r < half ? -1 : r > half, r != 0};
            return true;
        }
        if (s > 127) {
            out = {0, -1, num != 0};  // num < 2^117: far below one half
            return true;
        }
        Wide q = num >> s;
        Wide r = num & ((Wide{1} << s) - 1);
        Wide half = Wide{1} << (s - 1);
        if (q >> 64) return false;
        out = {static_cast<std::uint64_t>(q), r < half ? -1 : r > half, r != 0};
        return true;
    } else {
        int s = -shift;
        if (s > 126 || den >> (127 - s)) return false;
        den <<= s;
    }
    if (den == 1) {
        if (num >> 64) return false;
        out = {static_cast<std::uint64_t>(num), -1, false};
        return true;
    }
    Wide q = num / den;
    Wide r2 = (num % den) * 2;  // below 2^128: den < 2^127
    if (q >> 64) return false;
    out = {static_cast<std::uint64_t>(q), r2 < den ? -1 : r2 > den, r2 != 0};
    return true;
}

// The whole part of s with its last `drop` digits (0 to 2) rounded off, to
// nearest, ties to even.
std::uint64_t round_off(const Scaled& s, int drop)
{
    std::uint64_t q = s.whole;
    std::uint64_t r = 0;
    std::uint64_t half = 0;
    int cmp = s.half;
    if (drop > 0) {
        q = drop == 1 ? s.whole / 10 : s.whole / 100;
        r = s.whole - q * (drop == 1 ? 10 : 100);
        half = drop == 1 ? 5 : 50;
        cmp = r < half ? -1 : r > half ? 1 : s.inexact ? 1 : 0;
    }
    return q + (cmp > 0 || (cmp == 0 && (q & 1)));
}

// How many decimal digits v has.
std::size_t digit_count64(std::uint64_t v)
{
    std::size_t n = 0;
    for (; v >> 32; v /= 100000000) n += 8;
    return n + digit_count(static_cast<std::uint32_t>(v));
}

// Exactly `count` decimal digits of v (leading zeros), ending at `end`.
void digits_exactly(std::uint64_t v, char* end, std::size_t count)
{
    char* first = end - count;
    while (v >> 32) {
        std::uint64_t q = v / 100000000;
        char* part = decimal(static_cast<std::uint32_t>(v - q * 100000000), end);
        end -= 8;
        while (part > end) *--part = '0';
        v = q;
    }
    for (char* d = decimal(static_cast<std::uint32_t>(v), end); d > first;) *--d = '0';
}

// The digits of %.pf of mag, found exactly when they number at most 18 and fit
// the 128-bit arithmetic: mag * 10^p rounded. False otherwise.
bool fixed_digits(double mag, int p, std::uint64_t& n)
{
    Scaled s{0, -1, false};
    if (mag != 0 && !scale(mag, p, s)) return false;
    n = round_off(s, 0);
    return true;
}

// The p + 1 significant digits of %.pe of mag and its exponent, found exactly
// when they fit the 128-bit arithmetic. False otherwise.
bool exponent_digits(double mag, int p, std::uint64_t& n, int& exp)
{
    n = 0;
    exp = 0;
    if (mag == 0) return true;
    // From a lower bound of the exponent: p + 1 to p + 3 digits, and so the
    // exponent; the digits beyond p + 1 are rounded off.
    int lo = exponent_lower_bound(mag);
    Scaled s;
    if (!scale(mag, p - lo, s)) return false;
    int drop = static_cast<int>(digit_count64(s.whole)) - 1 - p;
    exp = lo + drop;
    n = round_off(s, drop);
    if (digit_count64(n) > static_cast<std::size_t>(p) + 1) n /= 10, ++exp;  // 99.9 rounded up to 100.0
    return true;
}

// d.ddde+xx, the digits n (p + 1 of them) and the exponent.
char* write_exponent(char* o, std::uint64_t n, int p, int exp)
{
    std::size_t digits = static_cast<std::size_t>(p) + 1;
    digits_exactly(n, o + digits + 1, digits);  // after a gap for the point
    o[0] = o[1];
    if (p > 0) o[1] = '.';
    o += p > 0 ? digits + 1 : 1;
    *o++ = 'e';
    *o++ = exp < 0 ? '-' : '+';
    unsigned x = static_cast<unsigned>(exp < 0 ? -exp : exp);
    if (x >= 100) *o++ = static_cast<char>('0' + x / 100), x %= 100;
    *o++ = static_cast<char>('0' + x / 10);
    *o++ = static_cast<char>('0' + x % 10);
    return o;
}

// ddd.ddd, the digits n (`digits` of them, at least p + 1) with p after the point.
void write_fixed(char* o, std::uint64_t n, std::size_t digits, int p)
{
    if (p == 0) {
        digits_exactly(n, o + digits, digits);
        return;
    }
    digits_exactly(n, o + digits + 1, digits);  // after a gap for the point
    std::size_t whole = digits - static_cast<std::size_t>(p);
    for (std::size_t i = 0; i < whole; ++i) o[i] = o[i + 1];
    o[whole] = '.';
}

// The usual real, with no more digits than the machine prints: laid out
// straight in the stream's buffer. False when the general path must do it
// (infinities, digits beyond the 18th, long precisions).
[[gnu::noinline]] bool put_real(FILE& f, char conv, double v, const Spec& spec, std::size_t& written)
{
    if (__builtin_isinf(v)) return false;
    int p = spec.precision < 0 ? 6 : spec.precision;
    bool negative = __builtin_signbit(v);
    double mag = negative ? -v : v;
    char sign = sign_of(negative, spec);
    std::uint64_t n;
    if (conv == 'e') {
        if (p + 1 > significant_limit) return false;
        int exp;
        if (exponent_digits(mag, p, n, exp)) {
            std::size_t count = static_cast<std::size_t>(p) + (p > 0 ? 2 : 1) + (exp <= -100 || exp >= 100 ? 5 : 4);
            return put_number(f, sign, count, spec, written, [=](char* o) { write_exponent(o, n, p, exp); });
        }
    } else {
        // Exact while the digits number at most 18 (see fixed_field).
        if (p > 64 || (mag != 0 && exponent_lower_bound(mag) + 3 + p > significant_limit)) return false;
        if (fixed_digits(mag, p, n)) {
            std::size_t digits = digit_count64(n);
            if (digits < static_cast<std::size_t>(p) + 1) digits = static_cast<std::size_t>(p) + 1;
            std::size_t count = digits + (p > 0 ? 1 : 0);
            return put_number(f, sign, count, spec, written, [=](char* o) { write_fixed(o, n, digits, p); });
        }
    }
    char text[96];
    char* end = std::to_chars(text, text + sizeof text, mag,
                              conv == 'e' ? std::chars_format::scientific : std::chars_format::fixed, p)
                    .ptr;
    std::size_t count = static_cast<std::size_t>(end - text);
    return put_number(f, sign, count, spec, written, [&text, count](char* o) { copy_bytes(o, text, count); });
}

void infinity_field(Field& field, double v)
{
    field.numeric = false;
    field.text(v < 0 ? "-INF" : "+INF", 4);
}

void fixed_field(Field& field, char* buf, double v, const Spec& spec)
{
    int p = spec.precision < 0 ? 6 : spec.precision;
    bool negative = __builtin_signbit(v);
    field.sign = sign_of(negative, spec);
    double mag = negative ? -v : v;
    if (mag == 0) {
        field.text("0.", p > 0 ? 2 : 1);
        field.zeros(static_cast<std::size_t>(p));
        return;
    }
    // The exponent lies in [lo, lo + 2]; the digits are exact while they
    // number at most 18.
    int lo = exponent_lower_bound(mag);
    char* digits = buf;
    int exp = 0;
    bool have_digits = false;
    bool exact_fits = lo + 3 + p <= significant_limit;
    if (!exact_fits && lo + 1 + p <= significant_limit) {
        exp = leading_digits(mag, digits);
        have_digits = true;
        exact_fits = exp + 1 + p <= significant_limit;
    }
    if (exact_fits) {
        char* end = std::to_chars(buf, buf + 400, mag, std::chars_format::fixed, p).ptr;
        field.text(buf, static_cast<std::size_t>(end - buf));
        return;
    }
    if (!have_digits) exp = leading_digits(mag, digits);
    // More digits than the limit: the leading 18, then zeros.
    char* point = buf + 32;
    point[0] = '.';
    if (exp >= 0) {
        std::size_t int_digits = static_cast<std::size_t>(exp) + 1;
        std::size_t from_digits = int_digits < significant_limit ? int_digits : significant_limit;
        field.text(digits, from_digits);
        field.zeros(int_digits - from_digits);
        if (p > 0) {
            std::size_t frac_digits = significant_limit - from_digits;
            // '.' followed by the rest of the leading digits
            std::memcpy(point + 1, digits + from_digits, frac_digits);
            field.text(point, frac_digits + 1);
            field.zeros(static_cast<std::size_t>(p) - frac_digits);
        }
    } else {
        std::size_t lead_zeros = static_cast<std::size_t>(-exp - 1);
        field.text("0.", 2);
        field.zeros(lead_zeros);
        field.text(digits, significant_limit);
        field.zeros(static_cast<std::size_t>(p) - lead_zeros - significant_limit);
    }
}

void exponent_field(Field& field, char* buf, double v, const Spec& spec)
{
    int p = spec.precision < 0 ? 6 : spec.precision;
    bool negative = __builtin_signbit(v);
    field.sign = sign_of(negative, spec);
    double mag = negative ? -v : v;
    if (p + 1 <= significant_limit) {
        char* end = std::to_chars(buf, buf + 64, mag, std::chars_format::scientific, p).ptr;
        field.text(buf, static_cast<std::size_t>(end - buf));
        return;
    }
    char* end = std::to_chars(buf, buf + 64, mag, std::chars_format::scientific, significant_limit - 1).ptr;
    char* e = static_cast<char*>(std::memchr(buf, 'e', static_cast<std::size_t>(end - buf)));
    field.text(buf, static_cast<std::size_t>(e - buf));
    field.zeros(static_cast<std::size_t>(p + 1 - significant_limit));
    field.text(e, static_cast<std::size_t>(end - e));
}

// A width or precision taken from an argument: an Int's value (one beyond an
// Int's range counts as its nearest end), so that its magnitude fits an int.
int argument_at(const detail::PrintArg* args, std::size_t& next, std::size_t n)
{
    std::int32_t v = next < n ? args[next++].i : 0;
    constexpr int most = detail::largest_width;
    return v < -most - 1 ? -most - 1 : v > most ? most : v;
}

// Reads the flags, the width and the precision of a conversion, taking the
// arguments a '*' stands for; returns where the conversion letter follows.
const char* parse_spec(const char* p, Spec& spec, const detail::PrintArg* args, std::size_t& next, std::size_t n)
{
    for (;; ++p) {
        if (*p == '-')
            spec.left = true;
        else if (*p == '0')
            spec.zero = true;
        else if (*p == '+')
            spec.plus = true;
        else if (*p == ' ')
            spec.space = true;
        else
            break;
    }
    if (*p == '*') {
        int w = argument_at(args, next, n);
        if (w < 0) {
            spec.left = true;
            w = -w;
        }
        spec.width = w;
        ++p;
    } else
        spec.width = detail::take_width(p);
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            int q = argument_at(args, next, n);
            spec.precision = q < 0 ? -1 : q;
            ++p;
        } else
            spec.precision = detail::take_width(p);
    }
    return p;
}

// The string a %s argument gives and how many of its characters may be read.
const char* string_arg(const detail::PrintArg& a, const Spec& spec, std::size_t& limit)
{
    const char* s = static_cast<const char*>(a.ptr.p);
    limit = a.ptr.n;
    if (!s) {
        s = "(null)";
        limit = 6;
    }
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < limit)
        limit = static_cast<std::size_t>(spec.precision);
    return s;
}

// The usual conversions, laid out straight in the stream's buffer; false when
// the general path must do it.
bool put_direct(FILE& f, char conv, const detail::PrintArg& a, const Spec& spec, std::size_t& written)
{
    switch (conv) {
    case 'd':
        return spec.precision < 0 && put_integer(f, a.i, true, spec, written);
    case 's': {
        std::size_t limit;
        const char* s = string_arg(a, spec, limit);
        return put_string(f, s, limit, spec, written);
    }
    case 'f':
    case 'e':
        return put_real(f, conv, a.d, spec, written);
    }
    return false;
}

// Any conversion: made into a field, padded and written.
[[gnu::noinline]] void put_field(FILE& f, char conv, const detail::PrintArg& a, const Spec& spec, std::size_t& written)
{
    using detail::PrintClass;
    char buf[416];
    Field field;
    switch (conv) {
    case 'd':
        integer_field(field, buf, a.i, true, spec);
        break;
    case 'u':
        if (a.cls == PrintClass::chars || a.cls == PrintClass::pointer)
            integer_field(field, buf, detail::offset_of(a.ptr.p), false, spec);
        else
            integer_field(field, buf, a.i, false, spec);
        break;
    case 'c':
        buf[0] = static_cast<char>(a.i);
        field.numeric = false;
        field.newline = buf[0] == '\n';
        field.text(buf, 1);
        break;
    case 's': {
        field.numeric = false;
        std::size_t limit;
        const char* s = string_arg(a, spec, limit);
        field.text(s, string_span(s, limit, field.newline));
        break;
    }
    case 'f':
    case 'e':
        if (__builtin_isinf(a.d))
            infinity_field(field, a.d);
        else if (conv == 'f')
            fixed_field(field, buf, a.d, spec);
        else
            exponent_field(field, buf, a.d, spec);
        break;
    }
    emit(f, field, spec, written);
}

}  // namespace

namespace detail {

Int vprint(FILE* fp, const char* format, std::size_t size, const PrintArg* args, std::size_t n)
{
    if (!fp || !fp->in_use || !fp->writable()) return EOF;
    FILE& f = *fp;
    std::size_t written = 0;
    std::size_t next = 0;
    const char* p = format;
    const char* end = format + size;
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '%') ++stop;
        const char* pct = stop < end ? stop : nullptr;
        if (stop > p) {
            f.write_text(p, static_cast<std::size_t>(stop - p));
            written += static_cast<std::size_t>(stop - p);
        }
        if (!pct) break;
        p = pct + 1;
        if (*p == '%') {
            f.put('%');
            ++written;
            ++p;
            continue;
        }
        Spec spec;
        // Flags, width and precision; a bare conversion such as %d has none.
        if (*p < 'a') p = parse_spec(p, spec, args, next, n);
        if (*p == 'l') ++p;
        char conv = *p++;
        const PrintArg& a = next < n ? args[next++] : args[n];
        if (!put_direct(f, conv, a, spec, written)) put_field(f, conv, a, spec, written);
    }
    f.end_call();
    return Int(static_cast<long>(written));
}

}  // namespace detail

}  // namespace c16
