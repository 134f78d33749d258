// Character classes of ASCII. A value is taken as a byte (-128 to -1 stand for
// 128 to 255); bytes 128 to 255 and EOF belong to no class.
#pragma once

#include "c16/number.hpp"

namespace c16 {

Int isalpha(Int c);
Int isdigit(Int c);
Int isalnum(Int c);
Int islower(Int c);
Int isupper(Int c);
Int isspace(Int c);
// Change only a-z and A-Z; any other byte comes back as 0 to 255, EOF as EOF.
Int toupper(Int c);
Int tolower(Int c);

}  // namespace c16
