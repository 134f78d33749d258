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

void emit(FILE& f, const Field& field, const Spec& spec, std::size_t& written)
{
    std::size_t n = field.size();
    std::size_t pad = spec.width > 0 && static_cast<std::size_t>(spec.width) > n ? spec.width - n : 0;
    bool zero_fill = spec.zero && !spec.left && field.numeric;
    // A short field with no newline is laid out here and written at once.
    constexpr std::size_t short_field = 256;
    bool plain = n + pad <= short_field;
    for (int i = 0; plain && !field.numeric && i < field.count; ++i)
        plain = !field.seg[i].text || !std::memchr(field.seg[i].text, '\n', field.seg[i].size);
    if (plain) {
        char out[short_field];
        char* o = out;
        if (pad && !spec.left && !zero_fill) o = static_cast<char*>(std::memset(o, ' ', pad)) + pad;
        if (field.sign) *o++ = field.sign;
        if (pad && zero_fill) o = static_cast<char*>(std::memset(o, '0', pad)) + pad;
        for (int i = 0; i < field.count; ++i) {
            const Field::Segment& g = field.seg[i];
            o = g.text ? static_cast<char*>(std::memcpy(o, g.text, g.size)) + g.size
                       : static_cast<char*>(std::memset(o, '0', g.size)) + g.size;
        }
        if (pad && spec.left) o = static_cast<char*>(std::memset(o, ' ', pad)) + pad;
        f.write_raw(out, static_cast<std::size_t>(o - out));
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

// An integer: the precision is the least number of digits.
void integer_field(Field& field, char* buf, std::int64_t v, bool is_signed, const Spec& spec)
{
    bool negative = is_signed && v < 0;
    std::uint64_t mag = negative ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
    char* end = std::to_chars(buf, buf + 24, mag).ptr;
    std::size_t digits = static_cast<std::size_t>(end - buf);
    if (spec.precision == 0 && mag == 0) digits = 0;
    field.sign = is_signed ? sign_of(negative, spec) : 0;
    if (spec.precision > 0 && static_cast<std::size_t>(spec.precision) > digits)
        field.zeros(static_cast<std::size_t>(spec.precision) - digits);
    field.text(buf, digits);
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
    int e2;
    __builtin_frexp(v, &e2);  // v = m * 2^e2, 0.5 <= m < 1
    return static_cast<int>(__builtin_floor((e2 - 1) * 0.30102999566398120)) - 1;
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

// At most n characters of s, stopping at a NUL.
std::size_t bounded_length(const char* s, std::size_t n)
{
    const void* nul = std::memchr(s, 0, n);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - s) : n;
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
        const char* pct = static_cast<const char*>(std::memchr(p, '%', static_cast<std::size_t>(end - p)));
        const char* stop = pct ? pct : end;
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
        if (*p == 'l') ++p;
        char conv = *p++;
        const PrintArg& a = next < n ? args[next++] : args[n];
        Field field;
        switch (conv) {
        case 'd':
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
            field.text(s, bounded_length(s, limit));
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
    f.end_call();
    return Int(static_cast<long>(written));
}

}  // namespace detail

}  // namespace c16
