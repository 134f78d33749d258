// The output engine: a format walked once, each conversion turned into a
// field of a few segments (text, or a run of zeros), padded to its width and
// written to the stream.
#include <charconv>
#include <cstring>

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

// Short runs are copied in plain loops: a call into the C library costs more
// than the few bytes of a field.
char* copy_bytes(char* to, const char* from, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    return to + n;
}
char* repeat_byte(char* to, char c, std::size_t n)
{
    std::uint64_t eight = 0x0101010101010101u * static_cast<unsigned char>(c);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) __builtin_memcpy(to + i, &eight, 8);
    // The rest, fewer than eight.
    if (i + 4 <= n) __builtin_memcpy(to + i, &eight, 4), i += 4;
    if (i + 2 <= n) __builtin_memcpy(to + i, &eight, 2), i += 2;
    if (i < n) to[i] = c;
    return to + n;
}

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

// How many decimal digits v has.
std::size_t digit_count(std::uint32_t v)
{
    std::size_t n = 1;
    for (std::uint32_t bound = 10; n < 10 && v >= bound; bound *= 10) ++n;
    return n;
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
    if (!spec.left && !zero_fill) o = repeat_byte(o, ' ', pad);
    if (sign) *o++ = sign;
    if (zero_fill) o = repeat_byte(o, '0', pad);
    put_digits(o);
    if (spec.left) repeat_byte(o + count, ' ', pad);
    f.commit(n + pad);
    written += n + pad;
    return true;
}

// The usual integer, with no precision: laid out straight in the stream's
// buffer, with no field in between. False when the stream has no room.
bool put_integer(FILE& f, std::int64_t v, bool is_signed, const Spec& spec, std::size_t& written)
{
    bool negative = is_signed && v < 0;
    std::uint32_t mag = magnitude(v, negative);
    std::size_t count = digit_count(mag);
    char sign = is_signed ? sign_of(negative, spec) : 0;
    return put_number(f, sign, count, spec, written, [mag, count](char* o) { decimal(mag, o + count); });
}

// A short string left-aligned or with no width: copied straight into the
// stream's buffer in the same pass that finds its end. False, with nothing
// written, when it holds a newline or is long (the general path does those).
bool put_string(FILE& f, const char* s, std::size_t limit, const Spec& spec, std::size_t& written)
{
    constexpr std::size_t short_string = 256;
    if (spec.width > 0 && !spec.left) return false;
    std::size_t most = limit < short_string ? limit : short_string;
    std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    char* o = f.reserve(most + width);
    if (!o) return false;
    std::size_t k = 0;
    for (; k < most && s[k]; ++k) {
        if (s[k] == '\n') return false;
        o[k] = s[k];
    }
    if (k == short_string && k < limit && s[k]) return false;
    std::size_t pad = width > k ? width - k : 0;
    repeat_byte(o + k, ' ', pad);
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

// The usual real, with no more digits than the machine prints: converted
// into a small buffer and laid out straight in the stream's buffer. False when
// the general path must do it (infinities, digits beyond the 18th, long
// precisions).
bool put_real(FILE& f, char conv, double v, const Spec& spec, std::size_t& written)
{
    if (__builtin_isinf(v)) return false;
    int p = spec.precision < 0 ? 6 : spec.precision;
    bool negative = __builtin_signbit(v);
    double mag = negative ? -v : v;
    char digits[96];
    char* end;
    if (conv == 'e') {
        if (p + 1 > significant_limit) return false;
        end = std::to_chars(digits, digits + sizeof digits, mag, std::chars_format::scientific, p).ptr;
    } else {
        // Exact while the digits number at most 18 (see fixed_field).
        if (p > 64 || (mag != 0 && exponent_lower_bound(mag) + 3 + p > significant_limit)) return false;
        end = std::to_chars(digits, digits + sizeof digits, mag, std::chars_format::fixed, p).ptr;
    }
    std::size_t count = static_cast<std::size_t>(end - digits);
    char sign = sign_of(negative, spec);
    return put_number(f, sign, count, spec, written, [&digits, count](char* o) { copy_bytes(o, digits, count); });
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

// At most n characters of s, stopping at a NUL; notes a newline among them.
std::size_t bounded_length(const char* s, std::size_t n, bool& newline)
{
    std::size_t k = 0;
    for (; k < n && s[k]; ++k)
        if (s[k] == '\n') newline = true;
    return k;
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
        int w = next < n ? args[next++].i : 0;
        if (w < 0) {
            spec.left = true;
            w = -w;
        }
        spec.width = w;
        ++p;
    } else
        while (*p >= '0' && *p <= '9') spec.width = spec.width * 10 + (*p++ - '0');
    if (*p == '.') {
        ++p;
        spec.precision = 0;
        if (*p == '*') {
            int q = next < n ? args[next++].i : 0;
            spec.precision = q < 0 ? -1 : q;
            ++p;
        } else
            while (*p >= '0' && *p <= '9') spec.precision = spec.precision * 10 + (*p++ - '0');
    }
    return p;
}

}  // namespace

namespace detail {

Int vprint(FILE* fp, const char* format, std::size_t size, const PrintArg* args, std::size_t n)
{
    if (!fp || !fp->in_use) return EOF;
    FILE& f = *fp;
    std::size_t written = 0;
    std::size_t next = 0;
    const char* p = format;
    const char* end = format + size;
    char buf[416];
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
        Field field;
        switch (conv) {
        case 'd':
            if (spec.precision < 0 && put_integer(f, a.i, true, spec, written)) continue;
            integer_field(field, buf, a.i, true, spec);
            break;
        case 'u':
            if (a.cls == PrintClass::chars || a.cls == PrintClass::pointer)
                integer_field(field, buf, offset_of(a.ptr.p), false, spec);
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
            const char* s = static_cast<const char*>(a.ptr.p);
            std::size_t limit = a.ptr.n;
            if (!s) {
                s = "(null)";
                limit = 6;
            }
            if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < limit)
                limit = static_cast<std::size_t>(spec.precision);
            if (put_string(f, s, limit, spec, written)) continue;
            field.text(s, bounded_length(s, limit, field.newline));
            break;
        }
        case 'f':
        case 'e':
            if (put_real(f, conv, a.d, spec, written)) continue;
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
    f.end_call();
    return Int(static_cast<long>(written));
}

}  // namespace detail

}  // namespace c16
