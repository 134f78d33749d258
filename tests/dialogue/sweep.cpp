// Every program on random and mutated input: each must end by itself within a
// few seconds, by its normal end (nothing on standard error), by one of the
// machine's fault endings (a floating-point error, "Domain", "Denormal",
// "Divide by 0" or "Overflow", or an integer "Divide error", status 3) or by a
// file it cannot open (status 1), that ending's lines alone on standard error,
// and write nothing outside its folder unless the input names a path.
// C16_SWEEP_RUNS sets the inputs per program.
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "../endings.hpp"
#include "runner.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> programs()
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(C16_BIN_DIR))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Inputs the programs expect, to be mutated.
const char* const seeds[] = {
    "1 2 3\n", "6789 4321\n44 66\n123456789\n123 456\n", "100 0.1 3\n", "-999\n", "pen 12 3.5 7\n0\n",
    "DATA\n", "abc def\n", "9999\n", "2 4 9 -1\n", "B 1\nX\n", "0.5\n", "12 3.45 x\n", "TEST\n",
};

// Pieces random input is made of.
const std::string pieces[] = {"0", "1", "7", "9", "42", "32767", "65535", "-", "+", ".", "e", "E", "x", "A", "z",
                              " ", "\t", "\n", "\r", std::string(1, '\0'), "\x1a", "\xff", "1e39", "1e-40",
                              "-1", "-999", "X", "TEST", "/", "..", "%d", "\\"};

std::string random_input(std::mt19937& rng)
{
    std::string s;
    switch (rng() % 4) {
    case 0: {  // a seed, mutated
        s = seeds[rng() % std::size(seeds)];
        for (int k = rng() % 4; k > 0; --k) {
            std::size_t at = s.empty() ? 0 : rng() % s.size();
            std::string p = pieces[rng() % std::size(pieces)];
            if (rng() % 2 && !s.empty())
                s.replace(at, 1, p);
            else
                s.insert(at, p);
        }
        break;
    }
    case 1:  // a very long line
        s.assign(200 + rng() % 400, "aZ5 ."[rng() % 5]);
        s += "\n";
        break;
    default:
        for (int k = 1 + rng() % 40; k > 0; --k) s += pieces[rng() % std::size(pieces)];
        if (s.size() && s[0] == 0) s[0] = '1';
    }
    if (rng() % 3 == 0) s.push_back('\x1a');
    return s;
}

class Sweep : public testing::TestWithParam<std::string> {};

TEST_P(Sweep, EndsByItselfInsideItsFolder)
{
    const std::string& program = GetParam();
    int runs = 6;
    if (const char* n = std::getenv("C16_SWEEP_RUNS")) runs = std::atoi(n);
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(program)));
    char tmpl[] = "/tmp/c16-sweep-XXXXXX";
    std::string parent = ::mkdtemp(tmpl);
    for (int run = 0; run < runs; ++run) {
        std::string input = random_input(rng);
        dialogue::Options options;
        options.parent = parent;
        options.timeout_ms = 5000;
        if (rng() % 2) options.args = {"W" + std::to_string(rng() % 100), "a b", std::string(30, 'q')};
        dialogue::Outcome o = dialogue::run(program, input, options);
        std::string shown = dialogue::visible(input.substr(0, 200));
        EXPECT_FALSE(o.timed_out) << program << " did not end on input:\n" << shown;
        EXPECT_LT(o.status, 128) << program << " ended by a signal on input:\n" << shown << "\nstderr: " << o.err;
        EXPECT_TRUE(o.status == 0 || o.status == 1 || o.status == 3)
            << program << " ended with status " << o.status << " on input:\n" << shown << "\nstderr: " << o.err;
        EXPECT_EQ(endings::wrong_ending(o.status, o.err, true), "")
            << program << " ended with status " << o.status << " on input:\n" << shown
            << "\nstderr: " << dialogue::visible(o.err);
        // A typed path names where a file goes; without one, nothing lands outside.
        if (input.find('/') == std::string::npos) {
            EXPECT_TRUE(fs::is_empty(parent)) << program << " wrote outside its folder on input:\n" << shown;
        }
        EXPECT_EQ(o.err.find("Sanitizer"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("runtime error:"), std::string::npos) << o.err;
        fs::remove_all(parent);
        fs::create_directory(parent);
        if (HasFailure()) break;
    }
    fs::remove_all(parent);
}

INSTANTIATE_TEST_SUITE_P(Programs, Sweep, testing::ValuesIn(programs()),
                         [](const auto& info) { return info.param; });

}  // namespace
