// Programs started from an interactive shell, as a user starts them: directly,
// from a script, from make, in a session of their own, in the background and
// then brought to the foreground, stopped from elsewhere, or where they can
// never reach the foreground.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "pty.hpp"

namespace {

using terminal::Session;

const std::string bin = C16_BIN_DIR;
const std::string blanks80(80, ' ');

// What line_input prints for the line it read.
std::string printed(const std::string& address) { return address + std::string(80 - address.size(), ' '); }

// The full path of a command found on PATH, or "" when there is none.
std::string on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string full = dirs.substr(at, end - at) + "/" + name;
        if (end > at && ::access(full.c_str(), X_OK) == 0) return full;
        at = end + 1;
    }
    return "";
}

// An interactive shell with job control and the prompt "$ ", reading no
// start-up files; the programs are on its PATH, so that a command line stays
// short of the screen's width wherever the build is.
terminal::Start interactive(std::vector<std::string> args)
{
    terminal::Start start;
    start.args = std::move(args);
    const char* path = std::getenv("PATH");
    start.env = {{"PS1", "$ "},
                 {"TERM", "dumb"},
                 {"HISTFILE", "/dev/null"},
                 {"INPUTRC", "/dev/null"},
                 {"PROMPT_COMMAND", ""},
                 {"ENV", ""},
                 {"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}};
    return start;
}

const std::vector<std::string> bash_args = {"--norc", "--noprofile", "-i"};
const std::vector<std::string> dash_args = {"-i"};

// The shell of that name on PATH, started; nullptr when it is not installed.
std::unique_ptr<Session> start_shell(const std::string& name, const std::vector<std::string>& args)
{
    std::string path = on_path(name);
    if (path.empty()) return nullptr;
    return std::make_unique<Session>(path, interactive(args));
}

// Starts the shell in a test, which it skips where the shell is missing.
#define START_SHELL(s, name, args)                                  \
    auto s##_shell = start_shell(name, args);                       \
    if (!s##_shell) GTEST_SKIP() << (name) << " is not installed"; \
    Session& s = *s##_shell;                                        \
    ASSERT_TRUE(s.wait_for("$ ")) << s.screen()

// The terminal's settings as stty prints them at the shell's prompt (a job's
// notice may come before the next prompt).
std::string stty(Session& s)
{
    std::size_t from = s.screen().size();
    s.type("echo \"=$(stty -g)=\"\r");
    if (!s.wait_for("=\r\n", 3000, from)) return "(no answer)";
    const std::string& screen = s.screen();
    std::size_t start = screen.find("\r\n=", from) + 3;
    std::size_t end = screen.find("=\r\n", start);
    std::string value = screen.substr(start, end - start);
    if (!s.wait_for("$ ", 3000, end)) return "(no prompt)";
    return value;
}

// The process number bash prints for the job it started last: "[1] 1234".
int job_pid(Session& s, std::size_t from)
{
    if (!s.wait_for("[1] ", 3000, from)) return -1;
    std::size_t at = s.screen().find("[1] ", from) + 4;
    return std::stoi(s.screen().substr(at));
}

// The one line_input the shell runs, once it asks for its line; -1 when there
// is not exactly one.
int line_input_pid(Session& s, std::size_t from)
{
    if (!s.wait_for("Enter address\r\n", 3000, from)) return -1;
    std::vector<int> pids = s.running("line_input");
    return pids.size() == 1 ? pids[0] : -1;
}

TEST(Shell, ARunStartedInTheBackgroundStopsAndTakesTheKeyboardAtFg)
{
    START_SHELL(s, "bash", bash_args);
    std::string before = stty(s);
    std::size_t from = s.screen().size();
    s.type("line_input &\r");
    int pid = job_pid(s, from);
    ASSERT_GT(pid, 0) << s.screen();
    ASSERT_TRUE(s.wait_stopped(3000, pid)) << "the run did not stop at its first use of the terminal\n" << s.screen();
    s.type("\r");
    ASSERT_TRUE(s.wait_for("Stopped", 3000, from)) << s.screen();
    from = s.screen().size();
    s.type("fg\r");
    ASSERT_TRUE(s.wait_for("Enter address\r\n", 3000, from)) << s.screen();
    s.type("bgline\r");
    ASSERT_TRUE(s.wait_for(printed("bgline"), 3000, from)) << s.screen();
    EXPECT_EQ(s.screen().substr(from), "fg\r\nline_input\r\nEnter address\r\nbgline\r\n" + printed("bgline"));
    s.type("q");
    ASSERT_TRUE(s.wait_for("$ ", 3000, from)) << s.screen();
    EXPECT_EQ(stty(s), before);
}

// However the shell starts it, the run takes the keyboard: the line is echoed
// once, by the run, the program gets it, and the settings are the user's after.
struct Way {
    const char* name;
    std::string command;   // typed at the prompt
    const char* needs;     // a command that must be installed, or nullptr
    const char* makefile;  // written to the shell's folder first, or nullptr
};

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class Started : public testing::TestWithParam<Way> {};

TEST_P(Started, TakesTheKeyboardAndGivesItBack)
{
    const Way& w = GetParam();
    if (w.needs && on_path(w.needs).empty()) GTEST_SKIP() << w.needs << " is not installed";
    START_SHELL(s, "bash", bash_args);
    if (w.makefile) std::ofstream(s.folder() + "/Makefile") << w.makefile;
    std::string before = stty(s);
    std::size_t from = s.screen().size();
    s.type(w.command + "\r");
    ASSERT_TRUE(s.wait_for("Enter address\r\n", 3000, from)) << s.screen();
    s.type("hello\r");
    ASSERT_TRUE(s.wait_for(printed("hello"), 3000, from)) << s.screen();
    EXPECT_EQ(s.screen().substr(from), w.command + "\r\nEnter address\r\nhello\r\n" + printed("hello"));
    s.type("q");
    ASSERT_TRUE(s.wait_for(printed("hello") + "$ ", 3000, from)) << s.screen();
    EXPECT_EQ(stty(s), before);
}

const Way ways[] = {
    {"Directly", "line_input", nullptr, nullptr},
    // The program is not its process group's leader.
    {"FromAScript", "bash -c 'line_input; true'", nullptr, nullptr},
    {"FromMake", "make -s", "make", "run:\n\tline_input\n"},
    // The terminal is not the program's controlling terminal.
    {"InASessionOfItsOwn", "setsid -w line_input", "setsid", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Shell, Started, testing::ValuesIn(ways),
                         [](const auto& info) { return std::string(info.param.name); });

// A run stopped by SIGSTOP from elsewhere while it reads a line: the stop
// cannot be caught, so the terminal keeps whatever the shell makes of it, and
// only the continue brings the program's settings back. bash puts its own
// settings back at the stop; dash leaves the program's.
struct StopShell {
    const char* name;
    const char* shell;
    std::vector<std::string> args;
    const char* fg;       // typed at the prompt while the run is stopped
    const char* fg_echo;  // the screen shows of it
};

void PrintTo(const StopShell& e, std::ostream* os) { *os << e.name; }

// Runs line_input from the shell, types `keys` into its line, stops it with
// SIGSTOP and waits for the shell's prompt; its pid, or -1.
int run_and_stop(Session& s, const std::string& keys)
{
    std::size_t from = s.screen().size();
    s.type("line_input\r");
    int pid = line_input_pid(s, from);
    if (pid < 0) return -1;
    s.type(keys);
    if (!s.wait_for("Enter address\r\n" + keys, 3000, from)) return -1;
    from = s.screen().size();
    s.signal(SIGSTOP, pid);
    if (!s.wait_stopped(3000, pid) || !s.wait_for("$ ", 3000, from)) return -1;
    return pid;
}

// Continues the stopped run in the foreground with the keys that say so, and
// waits until it has the keyboard again.
bool continue_at_fg(Session& s, const std::string& keys, std::size_t from)
{
    s.type(keys);
    return s.wait_for("line_input\r\n", 3000, from) && s.wait_ready();
}

class Sigstop : public testing::TestWithParam<StopShell> {};

TEST_P(Sigstop, ThenFgTakesTheKeyboardAgainAndTheLineIsEchoedOnce)
{
    const StopShell& e = GetParam();
    START_SHELL(s, e.shell, e.args);
    std::string before = stty(s);
    ASSERT_GT(run_and_stop(s, "ab"), 0) << s.screen();
    std::size_t from = s.screen().size();
    ASSERT_TRUE(continue_at_fg(s, e.fg, from)) << s.screen();
    s.type("cd\r");
    ASSERT_TRUE(s.wait_for(printed("abcd"), 3000, from)) << s.screen();
    EXPECT_EQ(s.screen().substr(from), e.fg_echo + std::string("line_input\r\ncd\r\n") + printed("abcd"));
    s.type("q");
    ASSERT_TRUE(s.wait_for(printed("abcd") + "$ ", 3000, from)) << s.screen();
    EXPECT_EQ(stty(s), before);
}

const StopShell stop_shells[] = {
    {"BashWithItsLineEditor", "bash", bash_args, "fg\r", "fg\r\n"},
    {"BashWithoutItsLineEditor", "bash", {"--norc", "--noprofile", "--noediting", "-i"}, "fg\r", "fg\r\n"},
    // The keys are raw at dash's prompt, with no echo: Ctrl-J ends the command.
    {"DashWithTheProgramsSettingsLeft", "dash", dash_args, "fg\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Shell, Sigstop, testing::ValuesIn(stop_shells),
                         [](const auto& info) { return std::string(info.param.name); });

// Under dash the user sets the terminal right while the run is stopped: the
// run takes the keyboard again from those settings (the erase key from before
// is an ordinary key now), and they are the ones it leaves.
TEST(Shell, SigstopThenSttySaneUnderDashIsFollowed)
{
    START_SHELL(s, "dash", dash_args);
    std::size_t from = s.screen().size();
    s.type("stty erase '#'\r");
    ASSERT_TRUE(s.wait_for("$ ", 3000, from)) << s.screen();
    std::string with_hash = stty(s);
    ASSERT_GT(run_and_stop(s, "ab"), 0) << s.screen();
    from = s.screen().size();
    s.type("stty sane\n");
    ASSERT_TRUE(s.wait_for("$ ", 3000, from)) << s.screen();
    std::string sane = stty(s);
    ASSERT_NE(sane, with_hash);
    from = s.screen().size();
    ASSERT_TRUE(continue_at_fg(s, "fg\r", from)) << s.screen();
    s.type("#c\r");
    ASSERT_TRUE(s.wait_for(std::string(76, ' '), 3000, from)) << s.screen();
    EXPECT_EQ(s.screen().substr(from), "fg\r\nline_input\r\n#c\r\n" + printed("ab#c"));
    s.type("q");
    ASSERT_TRUE(s.wait_for(printed("ab#c") + "$ ", 3000, from)) << s.screen();
    EXPECT_EQ(stty(s), sane);
}

// Under dash a stopped run sent on in the background, then ended as kill %1
// ends it (SIGTERM, then SIGCONT), ends there; the terminal holds the
// program's settings still, so it gives the user's back.
TEST(Shell, SigstopThenBgThenKillUnderDashGivesTheSettingsBack)
{
    START_SHELL(s, "dash", dash_args);
    std::string before = stty(s);
    int pid = run_and_stop(s, "ab");
    ASSERT_GT(pid, 0) << s.screen();
    std::size_t from = s.screen().size();
    s.type("bg\n");
    ASSERT_TRUE(s.wait_for("line_input", 3000, from)) << s.screen();
    s.signal(SIGTERM, pid);
    s.signal(SIGCONT, pid);
    ASSERT_TRUE(s.wait_ended("line_input")) << "the run did not end\n" << s.screen();
    EXPECT_EQ(stty(s), before);
}

// A process group left with no parent in the session (the subshell that
// started it has ended) can never be the foreground: its input ends at once
// and it ends, the terminal untouched. The run waits on a FIFO until the
// shell's next prompt shows: a run that started before the subshell ended
// would be in the foreground for that moment.
class Orphaned : public testing::TestWithParam<const char*> {};

// Writes a line end to the FIFO once its reader has it open; false if none
// comes within ms.
bool release(Session& s, const std::string& fifo, int ms = 3000)
{
    for (int waited = 0; waited < ms; waited += 10) {
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            bool written = ::write(fd, "\n", 1) == 1;
            ::close(fd);
            return written;
        }
        s.running_after(10);
    }
    return false;
}

TEST_P(Orphaned, EndsAtOnceWithTheTerminalUntouched)
{
    START_SHELL(s, "bash", bash_args);
    std::string fifo = s.folder() + "/go";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string before = stty(s);
    std::size_t from = s.screen().size();
    s.type(std::string("( { read x <go; exec line_input") + GetParam() + "; } & )\r");
    ASSERT_TRUE(s.wait_for("$ ", 3000, from)) << s.screen();
    ASSERT_TRUE(release(s, fifo)) << s.screen();
    EXPECT_TRUE(s.wait_for("Enter address\r\n" + blanks80, 3000, from)) << s.screen();
    EXPECT_TRUE(s.wait_ended("line_input")) << "the run did not end";
    EXPECT_EQ(stty(s), before);
}

INSTANTIATE_TEST_SUITE_P(Shell, Orphaned, testing::Values("", " </dev/tty"),
                         [](const auto& info) { return info.index == 0 ? "InputFromNowhere" : "InputFromTheTerminal"; });

}  // namespace
