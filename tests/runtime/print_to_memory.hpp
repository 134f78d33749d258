// What the run time's tests share: the output engine writing into memory,
// bytes as a failure message shows them, and a folder of a test's own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "c16/c16.hpp"
#include "stream.hpp"

template <class... A>
std::string print(c16::PrintFormat<std::type_identity_t<A>...> format, const A&... args)
{
    std::string out;
    c16::FILE* f = c16::detail::open_memory(nullptr, 0, &out);
    c16::fprintf(f, format, args...);
    c16::detail::close_memory(f);
    return out;
}

// Bytes as a failure message shows them: printable ASCII as it is, every other
// byte (and the backslash) as \xNN.
inline std::string visible(const std::string& bytes)
{
    std::string v;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127 && c != '\\') {
            v += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            v += hex;
        }
    }
    return v;
}

// A folder of a test's own, removed with what it holds; dir() is empty when
// it could not be made.
class TestFolder {
public:
    TestFolder()
    {
        char tmpl[] = "/tmp/c16-test-XXXXXX";
        if (::mkdtemp(tmpl)) dir_ = tmpl;
    }
    ~TestFolder()
    {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string bytes_of(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::filesystem::path dir_;
};
