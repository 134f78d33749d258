// Runs a built program as a process of its own, the way a user's shell would
// but in a session of its own (so it has no terminal and its key wait returns
// at once), in a fresh folder, with the given bytes as its standard input.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dialogue {

using Files = std::map<std::string, std::string>;

struct Outcome {
    std::string out;   // standard output, byte for byte
    std::string err;   // standard error
    int status = -1;   // exit status, or 128 + the signal that ended it
    Files files;       // every file in the folder afterwards
    bool timed_out = false;
};

struct Options {
    std::vector<std::string> args;  // command-line words after the program's path
    Files files;                    // files put in the folder first
    std::map<std::string, std::string> env;  // added to the environment
    int timeout_ms = 10000;
    std::string parent = "/tmp";  // where the run's folder is made
};

Outcome run(const std::string& program, const std::string& input, const Options& options = {});

// The full path of a built program.
std::string program_path(const std::string& program);

// A printable form of bytes for failure messages: \r, \n, \t and others escaped.
std::string visible(const std::string& bytes);

// One row of a dialogue table: a program, what is typed, and what it must
// print; status 0 and nothing on standard error unless said otherwise.
struct Case {
    const char* name;  // the case's name, unique in its table
    const char* program;
    std::string input;
    std::string out;
    std::string err = "";
    int status = 0;
    std::vector<std::string> args = {};       // command-line words
    Files files = {};                         // put in the folder first
    std::optional<Files> after = {};          // when given: every file in the folder afterwards
    std::map<std::string, std::string> env = {};
};

inline std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Checks one row; the table's test body.
void check(const Case& c);

}  // namespace dialogue
