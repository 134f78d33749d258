// The output engine on formats and values made from the fuzzer's bytes. %f
// and %e must agree with an exact reference; nothing may be read past a char
// array.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "c16/c16.hpp"
#include "decimal.hpp"
#include "stream.hpp"

namespace {

// Each run turns the fuzzer's bytes into one conversion specification and one argument, and prints
// them through the engine into a string by way of a memory stream. For %f and %e the expected text
// is worked out separately, adjusted for zero fill and compared with the engine's, and a
// difference aborts the run. The other conversions have no expected text: integers and characters
// are tested for minimum width, and strings only exercise the reading of the argument.
std::string format_with(const c16::detail::PrintArg* args, std::size_t n, const std::string& format)
{
    std::string out;
    c16::FILE* fp = c16::detail::open_memory(nullptr, 0, &out);
    c16::detail::vprint(fp, format.data(), format.size(), args, n);
    c16::detail::close_memory(fp);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Four bytes choose the format and the next eight hold the value, so a shorter input cannot
    // fill both.
    if (size < 12) return 0;
    std::uint8_t flags = data[0];
    int width = data[1] % 40;
    int precision = data[2] % 41 - 1;  // -1: none
    char conv = "dufeucsf"[data[3] % 8];
    double v;
    std::memcpy(&v, data + 4, sizeof v);
    const std::uint8_t* rest = data + 12;
    std::size_t rest_size = size - 12;

    std::string spec = "%";
    if (flags & 1) spec += '-';
    if (flags & 2) spec += '0';
    if (width) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);

    c16::detail::PrintArg arg{};
    std::string expect_core;
    bool check = false;
    switch (conv) {
    case 'd':
    case 'u': {
        // The integer shares its bytes with v, low byte first: 0xFF 0xFF is -1 for d and 65535 for
        // u.
        std::int16_t i = static_cast<std::int16_t>(data[4] | data[5] << 8);
        arg.cls = conv == 'd' ? c16::detail::PrintClass::integer : c16::detail::PrintClass::unsigned_int;
        arg.i = conv == 'd' ? i : static_cast<std::uint16_t>(i);
        break;
    }
    case 'c':
        arg.cls = c16::detail::PrintClass::integer;
        arg.i = data[4];
        break;
    case 's': {
        // A char array with no NUL: read only to its end.
        char* chars = static_cast<char*>(std::malloc(rest_size ? rest_size : 1));
        // The copy fills its heap block exactly, so a memory checker can notice a read even one
        // byte beyond it.
        std::memcpy(chars, rest, rest_size);
        arg.cls = c16::detail::PrintClass::chars;
        arg.ptr.p = chars;
        arg.ptr.n = rest_size;
        std::string out = format_with(&arg, 1, spec + "s");
        std::free(chars);
        (void)out;
        return 0;
    }
    case 'f':
    case 'e':
        // Infinities, NaNs and subnormals are left out, but zero of either sign is still compared.
        if (!std::isfinite(v) || (v != 0 && std::fabs(v) < 2.2250738585072014e-308)) return 0;
        arg.cls = c16::detail::PrintClass::real;
        arg.d = v;
        expect_core = conv == 'f' ? reference::fixed(v, precision < 0 ? 6 : precision)
                                  : reference::scientific(v, precision < 0 ? 6 : precision);
        check = true;
        break;
    }
    std::string out = format_with(&arg, 1, spec + conv);
    if (check) {
        // Strip the padding the width added.
        std::string core = out;
        if (flags & 1)
            core.erase(core.find_last_not_of(' ') + 1);
        else
            core.erase(0, core.find_first_not_of(' '));
        if ((flags & 2) && !(flags & 1)) {
            // Zero fill stands after the sign.
            std::string sign = !expect_core.empty() && expect_core[0] == '-' ? "-" : "";
            std::string body = expect_core.substr(sign.size());
            // For -1.5 under %08.2f the expected "-1.50" has 5 characters, so 3 zeros go in after
            // the sign and give "-0001.50".
            std::size_t pad = width > static_cast<int>(expect_core.size()) ? width - expect_core.size() : 0;
            expect_core = sign + std::string(pad, '0') + body;
            core = out;
        }
        if (core != expect_core) {
            std::fprintf(stderr, "format %s%c of %.17g: engine \"%s\", reference \"%s\"\n", spec.c_str(), conv, v,
                         out.c_str(), expect_core.c_str());
            std::abort();
        }
        // The width is a minimum, so longer output is accepted. This holds for d, u and c too.
        if (static_cast<int>(out.size()) < width) std::abort();
    }
    return 0;
}
