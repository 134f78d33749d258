// Programs started from an interactive bash with its line editor, as a user
// starts them: in the background and then brought to the foreground, or where
// they can never reach the foreground.
#include <gtest/gtest.h>
#include <string>

#include "pty.hpp"

namespace {

using terminal::Session;

const std::string bin = C16_BIN_DIR;
const std::string blanks80(80, ' ');

terminal::Start interactive_bash()
{
    terminal::Start start;
    start.args = {"--norc", "--noprofile", "-i"};
    start.env = {{"PS1", "$ "},
                 {"TERM", "dumb"},
                 {"HISTFILE", "/dev/null"},
                 {"INPUTRC", "/dev/null"},
                 {"PROMPT_COMMAND", ""}};
    return start;
}

// The terminal's settings as stty prints them at the shell's prompt.
std::string stty(Session& s)
{
    std::size_t from = s.screen().size();
    s.type("echo \"=$(stty -g)=\"\r");
    if (!s.wait_for("=\r\n$ ", 3000, from)) return "(no answer)";
    const std::string& screen = s.screen();
    std::size_t start = screen.find("\r\n=", from) + 3;
    return screen.substr(start, screen.find("=\r\n", start) - start);
}

// The process number bash prints for the job it started last: "[1] 1234".
int job_pid(Session& s, std::size_t from)
{
    if (!s.wait_for("[1] ", 3000, from)) return -1;
    std::size_t at = s.screen().find("[1] ", from) + 4;
    return std::stoi(s.screen().substr(at));
}

TEST(Shell, ARunStartedInTheBackgroundStopsAndTakesTheKeyboardAtFg)
{
    Session s("/bin/bash", interactive_bash());
    ASSERT_TRUE(s.wait_for("$ ")) << s.screen();
    std::string before = stty(s);
    std::size_t from = s.screen().size();
    s.type(bin + "/line_input &\r");
    int pid = job_pid(s, from);
    ASSERT_GT(pid, 0) << s.screen();
    ASSERT_TRUE(s.wait_stopped(3000, pid)) << "the run did not stop at its first use of the terminal\n" << s.screen();
    s.type("\r");
    ASSERT_TRUE(s.wait_for("Stopped", 3000, from)) << s.screen();
    from = s.screen().size();
    s.type("fg\r");
    ASSERT_TRUE(s.wait_for("Enter address\r\n", 3000, from)) << s.screen();
    s.type("bgline\r");
    ASSERT_TRUE(s.wait_for("bgline" + std::string(74, ' '), 3000, from)) << s.screen();
    EXPECT_EQ(s.screen().substr(from),
              "fg\r\n" + bin + "/line_input\r\nEnter address\r\nbgline\r\nbgline" + std::string(74, ' '));
    s.type("q");
    ASSERT_TRUE(s.wait_for("$ ", 3000, from)) << s.screen();
    EXPECT_EQ(stty(s), before);
}

// A process group left with no parent in the session (the subshell that
// started it has ended) can never be the foreground: its input ends at once
// and it ends, the terminal untouched.
class Orphaned : public testing::TestWithParam<const char*> {};

TEST_P(Orphaned, EndsAtOnceWithTheTerminalUntouched)
{
    Session s("/bin/bash", interactive_bash());
    ASSERT_TRUE(s.wait_for("$ ")) << s.screen();
    std::string before = stty(s);
    std::size_t from = s.screen().size();
    s.type("( " + bin + "/line_input" + GetParam() + " & )\r");
    ASSERT_TRUE(s.wait_for("Enter address\r\n" + blanks80, 3000, from)) << s.screen();
    for (int i = 0; i < 100 && !s.running("line_input").empty(); ++i) s.running_after(20);
    EXPECT_TRUE(s.running("line_input").empty()) << "the run did not end";
    EXPECT_EQ(stty(s), before);
}

INSTANTIATE_TEST_SUITE_P(Shell, Orphaned, testing::Values("", " </dev/tty"),
                         [](const auto& info) { return info.index == 0 ? "InputFromNowhere" : "InputFromTheTerminal"; });

}  // namespace
