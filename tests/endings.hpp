// The lines a run that ends early leaves on standard error: a fault ending
// (exit status 3) or the line of a file it could not open (status 1).
#pragma once

#include <string>

namespace endings {

inline const char* const faults[] = {
    "Floating point error: Domain.\r\nAbnormal program termination\r\n",
    "Floating point error: Denormal.\r\nAbnormal program termination\r\n",
    "Floating point error: Divide by 0.\r\nAbnormal program termination\r\n",
    "Floating point error: Overflow.\r\nAbnormal program termination\r\n",
    "Divide error\r\n",
};

// The fault ending that `text` ends with, or "" when it ends with none.
inline std::string fault_at_end(const std::string& text)
{
    for (const std::string f : faults)
        if (text.ends_with(f)) return f;
    return "";
}

// The line "Cannot open file NAME." that `text` ends with, or "". NAME may be
// empty: a program whose input ended before a name came opens "".
inline std::string cannot_open_at_end(const std::string& text)
{
    const std::string head = "Cannot open file ", tail = ".\r\n";
    std::size_t at = text.rfind(head);
    if (at == std::string::npos || !text.ends_with(tail)) return "";
    std::string line = text.substr(at);
    return line.find_first_of("\r\n") == line.size() - 2 ? line : "";
}

// True when `text` holds any piece of an early ending.
inline bool has_early_ending(const std::string& text)
{
    for (const char* piece : {"Floating point error", "Abnormal program termination", "Divide error", "Cannot open file"})
        if (text.find(piece) != std::string::npos) return true;
    return false;
}

// What is wrong with the ending of a run that exited with `status`, or "" when
// nothing is: 0 calls for no ending, 3 for one fault ending, 1 for one
// "Cannot open file" line, and nothing else of an ending may appear. `text` is
// either all of standard error (`whole`) or a screen that ends with it.
inline std::string wrong_ending(int status, const std::string& text, bool whole)
{
    std::string ending = status == 3 ? fault_at_end(text) : status == 1 ? cannot_open_at_end(text) : "";
    if ((status == 1 || status == 3) && ending.empty())
        return status == 3 ? "no fault ending at the end" : "no \"Cannot open file\" line at the end";
    std::string rest = text.substr(0, text.size() - ending.size());
    if (whole && !rest.empty()) return "more on standard error than its ending";
    if (has_early_ending(rest)) return "a second ending, or a piece of one";
    return "";
}

}  // namespace endings
