// Programs at a terminal: prompts, echo, Ctrl-Z, the key wait, and the
// terminal left as it was.
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "pty.hpp"

namespace {

using terminal::same_settings;
using terminal::Session;

const std::string blanks80(80, ' ');

TEST(Terminal, PromptShowsBeforeTheWaitAndTheLineIsEchoedAsEdited)
{
    Session s("two_digit_check");
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n")) << s.screen();
    s.type("123\x7f\r");  // 123, backspace, Enter: the program gets 12
    ASSERT_TRUE(s.wait_for("Your number is smaller than 100\r\n\r\n")) << s.screen();
    EXPECT_NE(s.screen().find("123\b \b\r\n"), std::string::npos) << s.screen();
    EXPECT_TRUE(s.running_after(300)) << "the key wait did not wait";
    std::size_t before_key = s.screen().size();
    s.type("q");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen().substr(before_key), "") << "the key was echoed";
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

TEST(Terminal, CtrlZAtTheStartOfALineEndsTheData)
{
    Session s("line_input");
    ASSERT_TRUE(s.wait_for("Enter address\r\n"));
    // Suspend is off while the program runs.
    EXPECT_EQ(s.settings().c_cc[VSUSP], _POSIX_VDISABLE);
    s.type("\x1a\r");
    ASSERT_TRUE(s.wait_for(blanks80)) << s.screen();
    EXPECT_TRUE(s.running_after(200));
    s.type(" ");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.settings().c_cc[VSUSP], s.settings_before().c_cc[VSUSP]);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

TEST(Terminal, CtrlZInTheMiddleOfALineEndsTheDataThere)
{
    Session s("random_access");
    ASSERT_TRUE(s.wait_ready());
    s.type("abc\x1a" "def\r");
    ASSERT_TRUE(s.wait_for("No. of characters entered = 3\r\n")) << s.screen();
    ASSERT_TRUE(s.wait_for("cba")) << s.screen();
    s.type("x");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(Terminal, CtrlDAtTheStartOfALineEndsTheData)
{
    Session s("random_access");
    ASSERT_TRUE(s.wait_ready());
    s.type("ab\r\x04");
    ASSERT_TRUE(s.wait_for("No. of characters entered = 4\r\n")) << s.screen();
    s.type("x");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(Terminal, KeyWaitLeavesTheRestOfTheTypedLine)
{
    Session s("case_swap");
    ASSERT_TRUE(s.wait_for("Enter an alphabet\r\n"));
    s.type("hello\r");
    ASSERT_TRUE(s.wait_for("hello\r\nH")) << s.screen();
    EXPECT_TRUE(s.running_after(300)) << "the key wait took what was left of the line";
    s.type("k");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(Terminal, KeyWaitTakesAKeyTypedAhead)
{
    Session s("case_swap");
    ASSERT_TRUE(s.wait_for("Enter an alphabet\r\n"));
    s.type("a\rk");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
    EXPECT_EQ(s.unread_input(), 0);
}

TEST(Terminal, KeyWaitGivesCtrlCToTheProgram)
{
    Session s("case_swap");
    s.type("a\r");
    ASSERT_TRUE(s.wait_for("A"));
    ASSERT_TRUE(s.running_after(100));
    s.type("\x03");
    EXPECT_EQ(s.wait_exit(), 0) << "Ctrl-C at the key wait stopped the program";
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

TEST(Terminal, KeyWaitTakesAWholeEscapeSequence)
{
    for (const char* key : {"\x1b[A", "\x1b[6~", "\x1bOP"}) {
        Session s("case_swap");
        s.type("a\r");
        ASSERT_TRUE(s.wait_for("A"));
        ASSERT_TRUE(s.running_after(100));
        s.type(key);
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_EQ(s.unread_input(), 0) << "part of the key was left for the shell";
    }
}

TEST(Terminal, CtrlCWhileWaitingForALineEndsTheProgram)
{
    Session s("two_digit_check");
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n"));
    s.type("12\x03");
    EXPECT_EQ(s.wait_exit(), 128 + SIGINT);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// Every way a run can end leaves the terminal as it was.
struct Ending {
    const char* name;
    const char* program;
    const char* prompt;  // waited for before the keys are typed
    const char* keys;
    int signal;  // sent once the program waits, or 0
    int status;
    const char* data_space = nullptr;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class TerminalEnding : public testing::TestWithParam<Ending> {};

TEST_P(TerminalEnding, LeavesTheTerminalAsItWas)
{
    const Ending& e = GetParam();
    terminal::Start start;
    if (e.data_space) start.env["C16_DATA_SPACE"] = e.data_space;
    Session s(e.program, start);
    ASSERT_TRUE(s.wait_for(e.prompt)) << s.screen();
    s.type(e.keys);
    if (e.signal) {
        ASSERT_TRUE(s.running_after(300));
        s.signal(e.signal);
    }
    EXPECT_EQ(s.wait_exit(), e.status) << s.screen();
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

const Ending endings[] = {
    {"NormalEnd", "two_digit_check", "number\r\n", "5\rq", 0, 0},
    {"Exit", "buffer_resize", "malloc failed.", "", 0, 1, "4096"},
    {"FaultEnding", "reciprocal_sum", "Enter value of n\r\n", "0\r", 0, 3},
    {"CtrlC", "two_digit_check", "number\r\n", "\x03", 0, 128 + SIGINT},
    {"TermWhileReadingALine", "two_digit_check", "number\r\n", "", SIGTERM, 128 + SIGTERM},
    {"HangupWhileReadingALine", "two_digit_check", "number\r\n", "", SIGHUP, 128 + SIGHUP},
    {"TermDuringTheKeyWait", "two_digit_check", "number\r\n", "5\r", SIGTERM, 128 + SIGTERM},
};

INSTANTIATE_TEST_SUITE_P(Endings, TerminalEnding, testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Terminal, OutputRedirectedWhileTheKeyboardIsATerminal)
{
    terminal::Start start;
    start.stdout_file = "out.txt";
    Session s("two_digit_check", start);
    s.type("5\r");
    ASSERT_TRUE(s.wait_for("5\r\n"));
    EXPECT_TRUE(s.running_after(300)) << "the key wait did not wait";
    s.type("z");
    EXPECT_EQ(s.wait_exit(), 0);
    std::ifstream in(s.folder() + "/out.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "Enter an integer number\r\nYour number is smaller than 100\r\n\r\n");
    EXPECT_EQ(s.screen(), "5\r\n");
}

}  // namespace
