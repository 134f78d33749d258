// A program run on a pseudo-terminal of its own, typed at as a person would.
#pragma once

#include <map>
#include <string>
#include <termios.h>
#include <vector>

namespace terminal {

struct Start {
    std::vector<std::string> args;
    std::string stdout_file;  // when set, standard output goes to this file instead
    std::map<std::string, std::string> env;
};

class Session {
public:
    Session(const std::string& program, const Start& start = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Waits until the program has taken the terminal over (its suspend key is
    // off); false if it does not within ms.
    bool wait_ready(int ms = 3000);
    // Waits until the program waits for one key (the terminal is in raw mode);
    // false if it does not, or ends, within ms.
    bool wait_for_key_wait(int ms = 5000);
    // Sends keys as the keyboard would.
    void type(const std::string& keys);
    // Waits until the screen shows `text`; false if it does not within ms.
    bool wait_for(const std::string& text, int ms = 3000);
    // Everything written to the terminal so far, echo included, with each
    // line end as CR LF.
    const std::string& screen();
    // True while the program runs; it is given `ms` to end first.
    bool running_after(int ms);
    // Waits for the end; the exit status, or 128 + the signal.
    int wait_exit(int ms = 3000);
    void signal(int sig);

    // The terminal's settings now, and as they were before the program started.
    termios settings() const;
    const termios& settings_before() const { return before_; }
    // Bytes typed but not read by anyone.
    int unread_input() const;
    // The folder the program runs in.
    const std::string& folder() const { return dir_; }

private:
    void drain(int ms);

    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal outlives the program
    int pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
    std::string screen_;
    std::string dir_;
    termios before_{};
};

bool same_settings(const termios& a, const termios& b);

}  // namespace terminal
