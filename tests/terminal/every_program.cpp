// Every program at a terminal: typed at, its input ended with Ctrl-D, then
// one key; it ends by itself and leaves the terminal as it was. (A program
// that reads nothing takes the first typed character as its key.)
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../endings.hpp"
#include "pty.hpp"

namespace {

std::vector<std::string> programs()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(C16_BIN_DIR))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EveryProgram : public testing::TestWithParam<std::string> {};

TEST_P(EveryProgram, EndsWithOneKeyAndLeavesTheTerminalAsItWas)
{
    terminal::Session s(GetParam());
    ASSERT_TRUE(s.wait_ready()) << "the program did not start";
    s.type("1 2 3\r\x04");
    if (s.wait_for_key_wait()) s.type("q");
    int status = s.wait_exit(5000);
    EXPECT_TRUE(status == 0 || status == 1 || status == 3) << "status " << status << "\n" << s.screen();
    // Standard output and error share the screen: an ending is the last thing on it.
    EXPECT_EQ(endings::wrong_ending(status, s.screen(), false), "") << "status " << status << "\n" << s.screen();
    EXPECT_TRUE(terminal::same_settings(s.settings(), s.settings_before()));
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, testing::ValuesIn(programs()),
                         [](const auto& info) { return info.param; });

}  // namespace
