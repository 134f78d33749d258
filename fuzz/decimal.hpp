// Exact decimal expansions of doubles, by big-integer arithmetic: a reference
// for the output engine that shares nothing with it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace reference {

// The exact decimal digits of |v| (finite, nonzero) and the position of the
// decimal point: value = 0.digits * 10^point.
struct Decimal {
    std::string digits;
    int point = 0;
};

inline Decimal exact(double v)
{
    if (v < 0) v = -v;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    int e = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((1ull << 52) - 1);
    if (e) m |= 1ull << 52; else e = 1;
    e -= 1075;  // v = m * 2^e
    // Little-endian base-10 digits of an integer.
    std::string n;
    for (std::uint64_t t = m; t; t /= 10) n.push_back(static_cast<char>(t % 10));
    auto times = [&](int k) {
        int carry = 0;
        for (char& d : n) {
            int x = d * k + carry;
            d = static_cast<char>(x % 10);
            carry = x / 10;
        }
        while (carry) {
            n.push_back(static_cast<char>(carry % 10));
            carry /= 10;
        }
    };
    int frac = 0;  // digits after the point
    if (e >= 0)
        for (int i = 0; i < e; ++i) times(2);
    else
        for (int i = 0; i < -e; ++i) times(5), ++frac;
    Decimal d;
    for (auto it = n.rbegin(); it != n.rend(); ++it) d.digits.push_back(static_cast<char>('0' + *it));
    d.point = static_cast<int>(d.digits.size()) - frac;
    std::size_t lead = d.digits.find_first_not_of('0');
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds to `keep` significant digits, ties to even; keep may be <= 0.
inline Decimal round(Decimal d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return Decimal{"", d.point};
    bool up;
    char next = d.digits[keep];
    bool rest = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
    if (next > '5' || (next == '5' && rest))
        up = true;
    else if (next == '5')
        up = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    else
        up = false;
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0)
            ++d.digits[i];
        else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

inline char digit_at(const Decimal& d, int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0'; }

// %.{p}f with at most 18 significant digits, zeros after them.
inline std::string fixed(double v, int p)
{
    std::string s = std::signbit(v) ? "-" : "";
    if (v == 0) return s + "0" + (p ? "." + std::string(p, '0') : "");
    Decimal d = exact(v);
    int keep = d.point + p;  // significant digits shown
    Decimal r = round(d, keep < 18 ? keep : 18);
    int int_digits = (r.digits.empty() || r.point <= 0) ? 0 : r.point;
    std::string ip;
    for (int i = 0; i < int_digits; ++i) ip.push_back(digit_at(r, i));
    if (ip.empty()) ip = "0";
    std::string fp;
    for (int i = 0; i < p; ++i) fp.push_back(r.digits.empty() ? '0' : digit_at(r, r.point + i));
    return s + ip + (p ? "." + fp : "");
}

// %.{p}e with at most 18 significant digits, zeros after them.
inline std::string scientific(double v, int p)
{
    std::string s = std::signbit(v) ? "-" : "";
    int exp = 0;
    std::string m;
    if (v == 0) {
        m = "0";
    } else {
        Decimal r = round(exact(v), p + 1 < 18 ? p + 1 : 18);
        exp = r.point - 1;
        m = r.digits;
    }
    std::string out = s;
    out.push_back(digit_at({m, 0}, 0));
    if (p) {
        out.push_back('.');
        for (int i = 1; i <= p; ++i) out.push_back(digit_at({m, 0}, i));
    }
    char e[8];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return out + e;
}

}  // namespace reference
