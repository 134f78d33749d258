// Linked just before a program's object: where each region of its static data
// begins (see data_space.hpp).
#include "data_space.hpp"

#define C16_BEGIN(r) C16_STATIC_DATA_OPEN(r) C16_STATIC_DATA_BEGIN(r) C16_STATIC_DATA_CLOSE
asm(C16_STATIC_DATA_OPEN(rodata) C16_STATIC_DATA_BEGIN(rodata) C16_STATIC_DATA_NULL_BYTES C16_STATIC_DATA_CLOSE
        C16_BEGIN(relro_local) C16_BEGIN(relro) C16_BEGIN(data) C16_BEGIN(bss));
