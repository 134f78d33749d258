// Linked just after a program's object: where each region of its static data
// ends (see data_space.hpp).
#include "data_space.hpp"

#define C16_END(r) C16_STATIC_DATA_OPEN(r) C16_STATIC_DATA_END(r) C16_STATIC_DATA_CLOSE
asm(C16_STATIC_DATA_REGIONS(C16_END));
