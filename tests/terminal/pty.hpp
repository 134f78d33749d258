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
    bool stdout_broken_pipe = false;  // standard output is a pipe nobody reads
    std::string stdin_text;           // when set, standard input is a file of these bytes
    std::map<std::string, std::string> env;
    // Started as a shell with job control starts a job: in a process group of
    // its own, the terminal's foreground, with the shell waiting for it.
    bool job_control = false;
};

class Session {
public:
    // `program` is one of the built programs, or a full path.
    Session(const std::string& program, const Start& start = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Waits until the program has taken the terminal over (its suspend key is
    // off); false if it does not within ms.
    bool wait_ready(int ms = 3000);
    // Waits until the program waits for one key (Ctrl-C is a key: the
    // terminal makes no signals); false if it does not, or ends, within ms.
    bool wait_for_key_wait(int ms = 5000);
    // Sends keys as the keyboard would, one at a time.
    void type(const std::string& keys);
    // Sends keys all at once, as a paste does.
    void paste(const std::string& keys);
    // With job control: waits until the program (or the process pid) is
    // stopped; false if it is not within ms.
    bool wait_stopped(int ms = 3000, int pid = -1);
    // With job control: the shell gives the job the terminal again and
    // continues it, as fg does.
    void resume();
    // Waits until the screen shows `text` (from its byte `from` on); false if
    // it does not within ms.
    bool wait_for(const std::string& text, int ms = 3000, std::size_t from = 0);
    // Everything written to the terminal so far, echo included, with each
    // line end as CR LF.
    const std::string& screen();
    // True while the program runs; it is given `ms` to end first.
    bool running_after(int ms);
    // Waits for the end; the exit status, or 128 + the signal.
    int wait_exit(int ms = 3000);
    // Sends sig to the program (or the process pid).
    void signal(int sig, int pid = -1);
    // Waits until no process of that name runs in the terminal's session;
    // false if one still does after ms.
    bool wait_ended(const std::string& name, int ms = 3000);

    // The terminal's settings now, and as they were before the program started.
    termios settings() const;
    const termios& settings_before() const { return before_; }
    // Changes the terminal's settings, as stty would.
    void set_settings(const termios& t);
    // Bytes typed but not read by anyone.
    int unread_input() const;
    // The processes of the terminal's session, but its leader, that have not
    // ended: those of the given name, or all when it is empty.
    std::vector<int> running(const std::string& name) const;
    // The folder the program runs in.
    const std::string& folder() const { return dir_; }

private:
    void drain(int ms);

    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal outlives the program
    int pid_ = -1;          // the process waited for: the program, or its shell
    int program_ = -1;      // the program
    int shell_control_ = -1;  // with job control: a byte written resumes the job
    int status_ = -1;
    bool ended_ = false;
    std::string screen_;
    std::string dir_;
    termios before_{};
};

bool same_settings(const termios& a, const termios& b);

}  // namespace terminal
