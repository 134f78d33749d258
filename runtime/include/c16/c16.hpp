// What a program includes: the machine and its C library.
#pragma once

#include <cstddef>

#include "c16/cmath.hpp"
#include "c16/conio.hpp"
#include "c16/cstring.hpp"
#include "c16/ctype.hpp"
#include "c16/number.hpp"
#include "c16/stdio.hpp"
#include "c16/stdlib.hpp"
