// An integer operation C does not have, or one whose type would be open, must
// not compile. Built once with MISTAKE unset (it must compile) and once for
// each MISTAKE (it must not).
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int i = 1;
    Unsigned u = 1;
    Long l = 1;
    Float f = 1;
    Double d = 1;
    bool c = true;
    // The same operators on integers, and the conditionals whose type is clear.
    i = i % 2 + (i << 1) + (i >> 1) + (i & 1) + (i | 1) + (i ^ 1) + ~i + +i + !i;
    u = u % 2 + (u << 1) + (u >> 1) + (u & 1) + (u | 1) + (u ^ 1) + ~u + +u + !u;
    l = l % 2 + (l << 1) + (l >> 1) + (l & 1) + (l | 1) + (l ^ 1) + ~l + +l + !l;
    i <<= 1;
    u %= 2;
    l &= 1;
    l = c ? i : l;
    u = c ? u : 0;
    d = c ? i : 2.5;
    f = c ? i : f;
#if MISTAKE == 1
    i = i % 2.5;  // a remainder of a real
#elif MISTAKE == 2
    f = f % i;  // a remainder of a Float
#elif MISTAKE == 3
    i = i << 2.0;  // a shift by a real count
#elif MISTAKE == 4
    d = d >> 1;  // a shift of a Double
#elif MISTAKE == 5
    l = l & f;  // a Long and a Float, bitwise
#elif MISTAKE == 6
    u = 1.5 | u;  // a real and an Unsigned, bitwise
#elif MISTAKE == 7
    i = d ^ i;  // a Double and an Int, bitwise
#elif MISTAKE == 8
    f = ~f;  // the complement of a Float
#elif MISTAKE == 9
    i <<= 1.5;  // a compound shift by a real
#elif MISTAKE == 10
    u %= 2.5;  // a compound remainder by a real
#elif MISTAKE == 11
    l &= d;  // a compound bitwise and with a Double
#elif MISTAKE == 12
    f <<= 1;  // a compound shift of a Float
#elif MISTAKE == 13
    i = c ? i : 0;  // an Int and an int: each converts to the other
#elif MISTAKE == 14
    u = c ? i : u;  // an Int and an Unsigned: each converts to the other
#elif MISTAKE == 15
    i = c ? i : 'x';  // an Int and a char: each converts to the other
#elif MISTAKE == 16
    l = c ? i : 100000L;  // an Int and a host long: each converts to the other
#elif MISTAKE == 17
    d = c ? u : 2.5;  // an Unsigned and a real: neither converts
#elif MISTAKE == 18
    d = c ? l : 2.5;  // a Long and a real: neither converts
#elif MISTAKE == 19
    l = c ? u : 100000L;  // an Unsigned and a host long: each converts to the other
#endif
    printf("%d %u %ld %f %lf\n", i, u, l, f, d);
}
