// An integer operation C does not have, or one whose type would be open, must
// not compile. Built once with MISTAKE unset (it must compile) and once for
// each MISTAKE, which must fail with the diagnostic that its `refused` lines
// name for each compiler, and with no other error.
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
    // refused by GNU: no match for 'operator%' (operand types are 'c16::Int' and 'double')
    // refused by Clang: use of overloaded operator '%' is ambiguous (with operand types 'c16::Int' and 'double')
    i = i % 2.5;  // a remainder of a real
#elif MISTAKE == 2
    // refused by GNU: no match for 'operator%' (operand types are 'c16::Float' and 'c16::Int')
    // refused by Clang: invalid operands to binary expression ('c16::Float' and 'c16::Int')
    f = f % i;  // a remainder of a Float
#elif MISTAKE == 3
    // refused by GNU: no match for 'operator<<' (operand types are 'c16::Int' and 'double')
    // refused by Clang: use of overloaded operator '<<' is ambiguous (with operand types 'c16::Int' and 'double')
    i = i << 2.0;  // a shift by a real count
#elif MISTAKE == 4
    // refused by GNU: no match for 'operator>>' (operand types are 'c16::Double' and 'int')
    // refused by Clang: invalid operands to binary expression ('c16::Double' and 'int')
    d = d >> 1;  // a shift of a Double
#elif MISTAKE == 5
    // refused by GNU: no match for 'operator&' (operand types are 'c16::Long' and 'c16::Float')
    // refused by Clang: invalid operands to binary expression ('c16::Long' and 'c16::Float')
    l = l & f;  // a Long and a Float, bitwise
#elif MISTAKE == 6
    // refused by GNU: no match for 'operator|' (operand types are 'double' and 'c16::Unsigned')
    // refused by Clang: use of overloaded operator '|' is ambiguous (with operand types 'double' and 'c16::Unsigned')
    u = 1.5 | u;  // a real and an Unsigned, bitwise
#elif MISTAKE == 7
    // refused by GNU: no match for 'operator^' (operand types are 'c16::Double' and 'c16::Int')
    // refused by Clang: invalid operands to binary expression ('c16::Double' and 'c16::Int')
    i = d ^ i;  // a Double and an Int, bitwise
#elif MISTAKE == 8
    // refused by GNU: no match for 'operator~' (operand type is 'c16::Float')
    // refused by Clang: invalid argument type 'c16::Float' to unary expression
    f = ~f;  // the complement of a Float
#elif MISTAKE == 9
    // refused by GNU: no match for 'operator<<=' (operand types are 'c16::Int' and 'double')
    // refused by Clang: no viable overloaded '<<='
    i <<= 1.5;  // a compound shift by a real
#elif MISTAKE == 10
    // refused by GNU: no match for 'operator%=' (operand types are 'c16::Unsigned' and 'double')
    // refused by Clang: no viable overloaded '%='
    u %= 2.5;  // a compound remainder by a real
#elif MISTAKE == 11
    // refused by GNU: no match for 'operator&=' (operand types are 'c16::Long' and 'c16::Double')
    // refused by Clang: no viable overloaded '&='
    l &= d;  // a compound bitwise and with a Double
#elif MISTAKE == 12
    // refused by GNU: no match for 'operator<<=' (operand types are 'c16::Float' and 'int')
    // refused by Clang: no viable overloaded '<<='
    f <<= 1;  // a compound shift of a Float
#elif MISTAKE == 13
    // refused by GNU: operands to '?:' have different types 'c16::Int' and 'int'
    // refused by Clang: conditional expression is ambiguous; 'c16::Int' can be converted to 'int' and vice versa
    i = c ? i : 0;  // an Int and an int: each converts to the other
#elif MISTAKE == 14
    // refused by GNU: operands to '?:' have different types 'c16::Int' and 'c16::Unsigned'
    // refused by Clang: conditional expression is ambiguous; 'c16::Int' can be converted to 'c16::Unsigned' and vice versa
    u = c ? i : u;  // an Int and an Unsigned: each converts to the other
#elif MISTAKE == 15
    // refused by GNU: operands to '?:' have different types 'c16::Int' and 'char'
    // refused by Clang: conditional expression is ambiguous; 'c16::Int' can be converted to 'char' and vice versa
    i = c ? i : 'x';  // an Int and a char: each converts to the other
#elif MISTAKE == 16
    // refused by GNU: operands to '?:' have different types 'c16::Int' and 'long int'
    // refused by Clang: conditional expression is ambiguous; 'c16::Int' can be converted to 'long' and vice versa
    l = c ? i : 100000L;  // an Int and a host long: each converts to the other
#elif MISTAKE == 17
    // refused by GNU: operands to '?:' have different types 'c16::Unsigned' and 'double'
    // refused by Clang: conditional expression is ambiguous; 'c16::Unsigned' and 'double' can be converted to several common types
    d = c ? u : 2.5;  // an Unsigned and a real: neither converts
#elif MISTAKE == 18
    // refused by GNU: operands to '?:' have different types 'c16::Long' and 'double'
    // refused by Clang: incompatible operand types ('c16::Long' and 'double')
    d = c ? l : 2.5;  // a Long and a real: neither converts
#elif MISTAKE == 19
    // refused by GNU: operands to '?:' have different types 'c16::Unsigned' and 'long int'
    // refused by Clang: conditional expression is ambiguous; 'c16::Unsigned' can be converted to 'long' and vice versa
    l = c ? u : 100000L;  // an Unsigned and a host long: each converts to the other
#endif
    printf("%d %u %ld %f %lf\n", i, u, l, f, d);
}
