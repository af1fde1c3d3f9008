// Bit arrays.
#include "game/core/Bits.h"

// Sets, clears and reads single flags. The tBit methods refuse a bit outside 0 to 7, while the
// array functions rely on the caller's index: 10 means byte 1, bit 2.
bool tBit::SetBit(int i)
{
    if (i < 0 || i > 7) return false;
    bits = (uint8_t)(bits | (1u << i));
    return true;
}

bool tBit::ResetBit(int i)
{
    if (i < 0 || i > 7) return false;
    bits = (uint8_t)(bits & ~(1u << i));
    return true;
}

int tBit::GetBit(int i) const
{
    return i < 0 || i > 7 ? 0 : (bits >> i) & 1;
}

int GetBitArray(const tBit* array, int i)
{
    return (array[i / 8].bits >> (i % 8)) & 1;
}

void SetBitArray(tBit* array, int i)
{
    array[i / 8].bits = (uint8_t)(array[i / 8].bits | (1u << (i % 8)));
}

void ResetBitArray(tBit* array, int i)
{
    array[i / 8].bits = (uint8_t)(array[i / 8].bits & ~(1u << (i % 8)));
}
