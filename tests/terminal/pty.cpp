#include "pty.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace terminal {

namespace {

using clock = std::chrono::steady_clock;

int remaining(clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

Session::Session(const std::string& program, const Start& start)
{
    char tmpl[] = "/tmp/c16-terminal-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    dir_ = tmpl;
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) || ::unlockpt(master_)) throw std::runtime_error("posix_openpt");
    std::string name = ::ptsname(master_);
    slave_ = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("open slave");
    winsize ws{24, 80, 0, 0};
    ::ioctl(slave_, TIOCSWINSZ, &ws);
    ::tcgetattr(slave_, &before_);
    std::string path = std::string(C16_BIN_DIR) + "/" + program;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setsid();
        int fd = ::open(name.c_str(), O_RDWR);  // becomes the controlling terminal
        ::ioctl(fd, TIOCSCTTY, 0);
        ::dup2(fd, 0);
        ::dup2(fd, 2);
        if (!start.stdout_file.empty()) {
            int out = ::open((dir_ + "/" + start.stdout_file).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::close(out);
        } else {
            ::dup2(fd, 1);
        }
        if (fd > 2) ::close(fd);
        ::close(master_);
        ::close(slave_);
        if (::chdir(dir_.c_str()) != 0) ::_exit(126);
        for (const auto& [k, v] : start.env) ::setenv(k.c_str(), v.c_str(), 1);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& a : start.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
}

Session::~Session()
{
    if (!ended_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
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
    while (settings().c_lflag & ICANON) {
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

void Session::drain(int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, remaining(deadline)) <= 0) return;
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return;
        // A program writes CR LF and the terminal's own output processing
        // adds a CR before the LF: on the screen that is one line end.
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n' && screen_.size() >= 2 && screen_[screen_.size() - 1] == '\r' &&
                screen_[screen_.size() - 2] == '\r')
                screen_.pop_back();
            screen_.push_back(buf[i]);
        }
    }
}

bool Session::wait_for(const std::string& text, int ms)
{
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    while (screen_.find(text) == std::string::npos) {
        if (remaining(deadline) == 0) return false;
        drain(std::min(remaining(deadline), 20));
    }
    return true;
}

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
    if (running_after(ms)) return -1;
    drain(20);
    return status_;
}

void Session::signal(int sig) { ::kill(pid_, sig); }

termios Session::settings() const
{
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

int Session::unread_input() const
{
    int n = 0;
    ::ioctl(slave_, FIONREAD, &n);
    return n;
}

bool same_settings(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace terminal
