// The endings of a run after a fault of the machine.
#pragma once

namespace c16 {

// Floating-point exceptions in the order the coprocessor numbers them, then
// the processor's divide fault.
enum class Fault {
    domain,          // invalid operation
    denormal,        // denormal operand
    divide_by_zero,  // real division by zero
    overflow,        // result too large for its destination
    divide_error,    // integer division by zero, or a quotient that does not fit
};

// Writes the fault's message to standard error, leaves every other stream
// unflushed, puts the terminal back as it was and ends the process with
// status 3.
[[noreturn, gnu::cold]] void fault(Fault kind);

}  // namespace c16
