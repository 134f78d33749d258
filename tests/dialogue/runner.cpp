/*
 * Starts a program in a temporary folder, feeds it input through a pipe, collects what it prints
 * and leaves behind, and compares that with an expected row. check copies a Case into Options for
 * run, which forks, exchanges data in one poll loop under a deadline, waits for the child, then
 * reads and deletes the folder. The order matters: each process must close the pipe ends of the
 * other for end of file to be seen, and the folder is read only after the child is reaped. Text is
 * compared in its visible form, so control bytes show in failure messages.
 */
#include "runner.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dialogue {

namespace fs = std::filesystem;

// The path has to be absolute, because the child changes folder before it calls execv.
std::string program_path(const std::string& program) { return std::string(C16_BIN_DIR) + "/" + program; }

std::string visible(const std::string& bytes)
{
    std::string s;
    // Unsigned, so that byte 255 prints as two hex digits and not as a negative number widened to
    // eight.
    for (unsigned char c : bytes) {
        if (c == '\r')
            s += "\\r";
        else if (c == '\n')
            s += "\\n\n";
        else if (c == '\t')
            s += "\\t";
        else if (c < 32 || c >= 127) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            s += b;
        } else
            s += static_cast<char>(c);
    }
    return s;
}

namespace {

// Keys are paths relative to the folder, in the form Options::files uses, and values are raw
// bytes. Folders themselves give no entry.
Files read_folder(const fs::path& dir)
{
    Files files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[fs::relative(e.path(), dir).string()] = ss.str();
    }
    return files;
}

}  // namespace

Outcome run(const std::string& program, const std::string& input, const Options& options)
{
    Outcome o;
    // mkdtemp replaces the six X in place and dir points into tmpl, so tmpl must live until the
    // folder is removed.
    std::string tmpl = options.parent + "/c16-dialogue-XXXXXX";
    char* dir = ::mkdtemp(tmpl.data());
    if (!dir) throw std::runtime_error("mkdtemp failed");
    for (const auto& [name, bytes] : options.files) {
        fs::create_directories((fs::path(dir) / name).parent_path());
        std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
    }
    int in[2], out[2], err[2];
    if (::pipe(in) || ::pipe(out) || ::pipe(err)) throw std::runtime_error("pipe failed");
    std::string path = program_path(program);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // If the child kept in[1], it would hold its own input open and never see its end.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        if (::chdir(dir) != 0) ::_exit(126);
        for (const auto& [k, v] : options.env) ::setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs the closing null. SIGPIPE then goes back to its default, because the parent
        // ignores it from its first run on and an ignored signal stays ignored across execv.
        argv.push_back(nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    ::signal(SIGPIPE, SIG_IGN);
    std::size_t sent = 0;
    if (input.empty()) {
        ::close(in[1]);
        in[1] = -1;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeout_ms);
    bool out_open = true, err_open = true;
    // Output is read while input is still being sent, so a full pipe cannot block both sides. The
    // loop ends when both outputs are closed, even if input is left.
    while (out_open || err_open) {
        pollfd p[3];
        int n = 0;
        if (out_open) p[n++] = {out[0], POLLIN, 0};
        if (err_open) p[n++] = {err[0], POLLIN, 0};
        if (in[1] >= 0) p[n++] = {in[1], POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The limit covers the whole run, not one wait. A program killed here reports 128 + 9 =
        // 137.
        if (left.count() <= 0) {
            o.timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
        if (::poll(p, n, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (!p[i].revents) continue;
            if (p[i].fd == in[1]) {
                ssize_t w = ::write(in[1], input.data() + sent, input.size() - sent);
                if (w > 0) sent += static_cast<std::size_t>(w);
                // EPIPE means that the program has stopped reading, which is no failure: the rest
                // is dropped.
                if (w < 0 && errno != EAGAIN) sent = input.size();
                if (sent == input.size()) {
                    ::close(in[1]);
                    in[1] = -1;
                }
                continue;
            }
            char buf[65536];
            ssize_t r = ::read(p[i].fd, buf, sizeof buf);
            if (r <= 0) {
                (p[i].fd == out[0] ? out_open : err_open) = false;
                continue;
            }
            (p[i].fd == out[0] ? o.out : o.err).append(buf, static_cast<std::size_t>(r));
        }
    }
    if (in[1] >= 0) ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    o.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    o.files = read_folder(dir);
    fs::remove_all(dir);
    return o;
}

void check(const Case& c)
{
    Options options;
    options.args = c.args;
    options.files = c.files;
    options.env = c.env;
    Outcome o = run(c.program, c.input, options);
    EXPECT_FALSE(o.timed_out) << c.program << " did not end by itself";
    EXPECT_EQ(visible(o.out), visible(c.out)) << "standard output of " << c.program;
    EXPECT_EQ(visible(o.err), visible(c.err)) << "standard error of " << c.program;
    EXPECT_EQ(o.status, c.status) << "exit status of " << c.program;
    // Without after the folder is not compared. The count catches extra files, the loop missing or
    // changed ones.
    if (c.after) {
        EXPECT_EQ(o.files.size(), c.after->size()) << "files left by " << c.program;
        for (const auto& [name, bytes] : *c.after) {
            auto it = o.files.find(name);
            if (it == o.files.end()) {
                ADD_FAILURE() << c.program << " left no file " << name;
                continue;
            }
            EXPECT_EQ(visible(it->second), visible(bytes)) << "bytes of " << name;
        }
    }
}

}  // namespace dialogue
