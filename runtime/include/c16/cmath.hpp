// Mathematics: the arguments are doubles, the results come back unrounded.
#pragma once

#include "c16/number.hpp"

namespace c16 {

Real sqrt(Double x);
Real cos(Double x);

}  // namespace c16
