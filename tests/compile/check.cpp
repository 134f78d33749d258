// Runs one compile-time check: compiles a file of checks with one MISTAKE
// defined and says whether the compiler refused it for the reason it means.
//
//   compile_check COMPILER COMPILER_ID INCLUDE_DIR FILE MISTAKE
//
// MISTAKE 0 must compile. Any other must fail with exactly one error, on the
// mistake's own line, and with the diagnostic that the lines right after its
// `#elif MISTAKE == N` name: `// refused: TEXT` for every compiler, or
// `// refused by ID: TEXT` for the compiler whose CMake id is ID. Every TEXT
// that applies must appear in what the compiler printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Run {
    int status;
    std::string output;  // standard output and standard error together
};

Run compile(std::vector<std::string> args)
{
    int out[2];
    if (::pipe(out) != 0) return {-1, "pipe failed"};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("LC_ALL", "C", 1);  // plain quotes around names
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        std::perror(argv[0]);
        ::_exit(127);
    }
    ::close(out[1]);
    Run run{-1, ""};
    char chunk[4096];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) run.output.append(chunk, static_cast<std::size_t>(n));
    ::close(out[0]);
    int ws = 0;
    if (pid > 0 && ::waitpid(pid, &ws, 0) == pid && WIFEXITED(ws)) run.status = WEXITSTATUS(ws);
    return run;
}

struct Mistake {
    int line = 0;                   // the line that holds it, counted from 1
    std::vector<std::string> want;  // texts the diagnostic must hold
};

// The mistake's line and the diagnostic it names, for the compiler `id`.
Mistake find_mistake(const std::string& file, const std::string& number, const std::string& id)
{
    std::ifstream in(file);
    const std::string directive = "MISTAKE == " + number;
    const std::string any = "// refused: ", mine = "// refused by " + id + ": ";
    Mistake m;
    bool inside = false;
    std::string text;
    for (int at = 1; std::getline(in, text); ++at) {
        std::size_t first = text.find_first_not_of(' ');
        std::string line = first == std::string::npos ? "" : text.substr(first);
        if (!inside) {
            inside = (line.starts_with("#if ") || line.starts_with("#elif ")) && line.ends_with(directive);
            continue;
        }
        if (line.starts_with(any)) {
            m.want.push_back(line.substr(any.size()));
        } else if (line.starts_with(mine)) {
            m.want.push_back(line.substr(mine.size()));
        } else if (!line.starts_with("// refused by ")) {
            m.line = at;
            break;
        }
    }
    return m;
}

int count(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: compile_check COMPILER COMPILER_ID INCLUDE_DIR FILE MISTAKE\n";
        return 2;
    }
    const std::string compiler = argv[1], id = argv[2], include = argv[3], file = argv[4], number = argv[5];
    Run run = compile({compiler, "-std=c++20", "-fsyntax-only", "-DMISTAKE=" + number, "-I" + include, file});
    if (number == "0") {
        if (run.status == 0) return 0;
        std::cerr << file << " does not compile with no mistake in it:\n" << run.output;
        return 1;
    }

    Mistake m = find_mistake(file, number, id);
    if (m.line == 0 || m.want.empty()) {
        std::cerr << file << ": mistake " << number << " names no diagnostic for the compiler " << id << ".\n";
        return 1;
    }
    std::string problem;
    const std::string where = file + ":" + std::to_string(m.line) + ":";
    if (run.status == 0)
        problem = "it compiled";
    else if (int errors = count(run.output, "error:"); errors != 1)
        problem = "the compiler gave " + std::to_string(errors) + " errors, not one";
    else if (run.output.find(where) == std::string::npos)
        problem = "the error is not on line " + std::to_string(m.line);
    for (const std::string& want : m.want)
        if (problem.empty() && run.output.find(want) == std::string::npos) problem = "no diagnostic \"" + want + "\"";
    if (problem.empty()) return 0;
    std::cerr << file << ", mistake " << number << " on line " << m.line << ": " << problem
              << ". The compiler said:\n"
              << run.output;
    return 1;
}
