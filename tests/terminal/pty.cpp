/*
 * Starts a program in a session of its own on a new pseudo-terminal, then types at it, collects
 * its output and watches it stop or end. The constructor prepares the folder and the terminal
 * before it forks; the child then runs the program directly, or through a small shell that passes
 * the terminal to and fro. The waits poll against a deadline and call drain() meanwhile, which
 * keeps the program from blocking on output nobody reads. The end is recorded once, in
 * running_after(), and wait_exit() and the destructor go by that record.
 */
#include "pty.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace terminal {

namespace {

using clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as no limit. Less than a whole
// millisecond left counts as 0.
int remaining(clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

namespace {

// In the child: the terminal as standard input, output and error (as the
// start asks), the folder, the environment, then the program.
[[noreturn]] void exec_program(const std::string& path, const std::string& tty, const std::string& dir,
                               const Start& start)
{
    int fd = ::open(tty.c_str(), O_RDWR | O_NOCTTY);
    ::dup2(fd, 0);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    if (!start.stdin_text.empty()) {
        int in = ::open((dir + "/stdin.txt").c_str(), O_RDONLY);
        ::dup2(in, 0);
        ::close(in);
    }
    if (!start.stdout_file.empty()) {
        int out = ::open((dir + "/" + start.stdout_file).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::close(out);
    } else if (start.stdout_broken_pipe) {
        int p[2];
        // With the read end closed before the program starts, its first write to standard output
        // raises SIGPIPE, or fails with EPIPE if it ignores that signal.
        if (::pipe(p) == 0) {
            ::dup2(p[1], 1);
            ::close(p[0]);
            ::close(p[1]);
        }
    }
    // If fd is itself 0, 1 or 2, closing it would take away a standard stream.
    if (fd > 2) ::close(fd);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    for (const auto& [k, v] : start.env) ::setenv(k.c_str(), v.c_str(), 1);
    // Ignored signals and the signal mask both survive exec. Without this reset the program would
    // inherit the SIGTTOU that run_shell() ignores, and whatever the test runner had blocked.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN, SIGALRM, SIGUSR1, SIGXCPU})
        ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : start.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
}

// The shell of a job-control start: it runs the program as a job, and while
// the job is stopped it holds the terminal, until told to resume it.
[[noreturn]] void run_shell(const std::string& path, const std::string& tty, const std::string& dir,
                            const Start& start, int report, int control)
{
    ::signal(SIGTTOU, SIG_IGN);
    int fd = ::open(tty.c_str(), O_RDWR);  // becomes the controlling terminal
    ::ioctl(fd, TIOCSCTTY, 0);
    // Parent and child both set the process group and the foreground, so it does not matter which
    // runs first: the job has the terminal before it executes, and before its pid is reported.
    pid_t job = ::fork();
    if (job == 0) {
        ::setpgid(0, 0);
        ::tcsetpgrp(fd, ::getpid());
        ::close(fd);
        ::close(report);
        exec_program(path, tty, dir, start);
    }
    ::setpgid(job, job);
    ::tcsetpgrp(fd, job);
    if (::write(report, &job, sizeof job) != sizeof job) ::_exit(125);
    for (;;) {
        int ws;
        // WUNTRACED makes waitpid() return for a stop as well as an end. The shell ends with the
        // job's own status, or 128 + the signal (143 for SIGTERM, 15), so waiting for the shell
        // tells the same as waiting for the program.
        if (::waitpid(job, &ws, WUNTRACED) != job) ::_exit(125);
        if (WIFEXITED(ws)) ::_exit(WEXITSTATUS(ws));
        if (WIFSIGNALED(ws)) ::_exit(128 + WTERMSIG(ws));
        // The shell is in the background here, and tcsetpgrp() would stop it too if SIGTTOU were
        // not ignored.
        if (WIFSTOPPED(ws)) {
            ::tcsetpgrp(fd, ::getpgrp());
            char b;
            // Blocks until resume() writes a byte; a closed pipe ends the shell. The job gets the
            // terminal before SIGCONT, or it could read from the background and be stopped again.
            if (::read(control, &b, 1) != 1) ::_exit(125);
            ::tcsetpgrp(fd, job);
            ::kill(-job, SIGCONT);
        }
    }
}

}  // namespace

Session::Session(const std::string& program, const Start& start)
{
    char tmpl[] = "/tmp/c16-terminal-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    dir_ = tmpl;
    if (!start.stdin_text.empty()) {
        int in = ::open((dir_ + "/stdin.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || ::write(in, start.stdin_text.data(), start.stdin_text.size()) < 0)
            throw std::runtime_error("stdin file");
        ::close(in);
    }
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) || ::unlockpt(master_)) throw std::runtime_error("posix_openpt");
    std::string name = ::ptsname(master_);
    // O_NOCTTY keeps the test process from taking this terminal as its own.
    slave_ = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("open slave");
    // Size and settings are dealt with before the fork, so the program finds 24 rows of 80 columns
    // and before_ holds nothing the program changed.
    winsize ws{24, 80, 0, 0};
    ::ioctl(slave_, TIOCSWINSZ, &ws);
    ::tcgetattr(slave_, &before_);
    std::string path = program.front() == '/' ? program : std::string(C16_BIN_DIR) + "/" + program;
    int report[2] = {-1, -1}, control[2] = {-1, -1};
    if (start.job_control && (::pipe(report) || ::pipe(control))) throw std::runtime_error("pipe");
    // The child's setsid() makes pid_ the session's number as well, which is what running() looks
    // for.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setsid();
        ::close(master_);
        ::close(slave_);
        if (start.job_control) {
            ::close(report[0]);
            ::close(control[1]);
            run_shell(path, name, dir_, start, report[1], control[0]);
        }
        int fd = ::open(name.c_str(), O_RDWR);  // becomes the controlling terminal
        ::ioctl(fd, TIOCSCTTY, 0);
        ::close(fd);
        exec_program(path, name, dir_, start);
    }
    program_ = pid_;
    if (start.job_control) {
        ::close(report[1]);
        ::close(control[0]);
        shell_control_ = control[1];
        pid_t job = -1;
        // Waits for the shell to report the job. The parent's write end is closed first, so a
        // shell that dies early gives end of file here, not an endless wait.
        if (::read(report[0], &job, sizeof job) != sizeof job) throw std::runtime_error("job");
        ::close(report[0]);
        program_ = job;
    }
}

Session::~Session()
{
    // running() leaves out pid_, so the leader is killed separately below, and only if it has not
    // been waited for: after that its number may belong to another process.
    for (int pid : running("")) ::kill(pid, SIGKILL);
    if (!ended_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (shell_control_ >= 0) ::close(shell_control_);
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool Session::wait_ready(int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    while (settings().c_cc[VSUSP] != _POSIX_VDISABLE) {
        if (remaining(deadline) == 0) return false;
        drain(10);
    }
    return true;
}

bool Session::wait_for_key_wait(int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    // running_after() reads the output and also notices an end, so a program that exits fails the
    // wait at once.
    while (settings().c_lflag & ISIG) {
        if (remaining(deadline) == 0 || !running_after(10)) return false;
    }
    return true;
}

void Session::type(const std::string& keys)
{
    // One key at a time, as typed.
    for (char c : keys) {
        if (::write(master_, &c, 1) != 1) break;
        drain(5);
    }
}

void Session::paste(const std::string& keys)
{
    // In pieces the terminal's input queue holds, the echo read meanwhile.
    for (std::size_t at = 0; at < keys.size(); at += 1024) {
        // 2500 bytes go as 1024, 1024 and 452.
        std::size_t n = std::min<std::size_t>(1024, keys.size() - at);
        if (::write(master_, keys.data() + at, n) != static_cast<ssize_t>(n)) throw std::runtime_error("paste");
        drain(5);
    }
}

namespace {

struct Process {
    std::string name;
    char state = 0;  // 'T' stopped, 'Z' ended and not yet waited for, ...
    int session = 0;
};

// A process as /proc shows it; false once it is gone.
bool process_status(int pid, Process& p)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // pid (name) state ppid pgrp session ...
    std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return false;
    // The name may itself hold spaces and parentheses, hence the search for the last one: "7 (a)
    // b) S" gives "a) b". Linux keeps only the first 15 characters of a name here, so longer names
    // never match in running().
    p.name = line.substr(open + 1, close - open - 1);
    int ppid = 0, pgrp = 0;
    std::istringstream rest(line.substr(close + 2));
    return static_cast<bool>(rest >> p.state >> ppid >> pgrp >> p.session);
}

}  // namespace

bool Session::wait_stopped(int ms, int pid)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        Process p;
        if (process_status(pid > 0 ? pid : program_, p) && p.state == 'T') return true;
        if (remaining(deadline) == 0) return false;
        drain(10);
    }
}

std::vector<int> Session::running(const std::string& name) const
{
    std::vector<int> pids;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string entry = e.path().filename().string();
        if (entry.find_first_not_of("0123456789") != std::string::npos) continue;
        int pid = std::stoi(entry);
        Process p;
        // A process that ended since the folder was listed has no status to read and is passed
        // over.
        if (pid != pid_ && process_status(pid, p) && p.session == pid_ && p.state != 'Z' &&
            (name.empty() || p.name == name))
            pids.push_back(pid);
    }
    return pids;
}

// The byte's value is not looked at. One sent while the job runs stays in the pipe and resumes the
// next stop at once, so call wait_stopped() first.
void Session::resume()
{
    char b = 'f';
    if (::write(shell_control_, &b, 1) != 1) throw std::runtime_error("resume");
}

void Session::drain(int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        // At the deadline the timeout is 0, so output already waiting is still taken.
        if (::poll(&p, 1, remaining(deadline)) <= 0) return;
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return;
        // A program writes CR LF and the terminal's own output processing
        // adds a CR before the LF: on the screen that is one line end.
        for (ssize_t i = 0; i < n; ++i) {
            // A program's "a\r\n" arrives as "a\r\r\n" and is kept as "a\r\n". Looking back in
            // screen_, not buf, also covers a line end split between two reads.
            if (buf[i] == '\n' && screen_.size() >= 2 && screen_[screen_.size() - 1] == '\r' &&
                screen_[screen_.size() - 2] == '\r')
                screen_.pop_back();
            screen_.push_back(buf[i]);
        }
    }
}

bool Session::wait_for(const std::string& text, int ms, std::size_t from)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    while (screen_.find(text, from) == std::string::npos) {
        if (remaining(deadline) == 0) return false;
        drain(std::min(remaining(deadline), 20));
    }
    return true;
}

// The reference is to the live text, which later calls extend; copy it to compare before and
// after.
const std::string& Session::screen()
{
    drain(50);
    return screen_;
}

bool Session::running_after(int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    while (remaining(deadline) > 0) {
        drain(std::min(remaining(deadline), 20));
        int ws;
        // A process can be waited for only once, so ended_ guards the call and status_ keeps the
        // result. The check is inside the loop, so ms must be above 0 for an end to be noticed.
        if (!ended_ && ::waitpid(pid_, &ws, WNOHANG) == pid_) {
            ended_ = true;
            status_ = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        }
        if (ended_) return false;
    }
    return true;
}

int Session::wait_exit(int ms)
{
    // Gives -1 if the program still runs after ms. The drain() that follows picks up its last
    // output.
    if (running_after(ms)) return -1;
    drain(20);
    return status_;
}

void Session::signal(int sig, int pid) { ::kill(pid > 0 ? pid : program_, sig); }

bool Session::wait_ended(const std::string& name, int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    while (!running(name).empty()) {
        if (remaining(deadline) == 0) return false;
        drain(10);
    }
    return true;
}

termios Session::settings() const
{
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

void Session::set_settings(const termios& t) { ::tcsetattr(slave_, TCSANOW, &t); }

int Session::unread_input() const
{
    int n = 0;
    ::ioctl(slave_, FIONREAD, &n);
    return n;
}

bool same_settings(const termios& a, const termios& b)
{
    // The line speeds are not compared.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace terminal
