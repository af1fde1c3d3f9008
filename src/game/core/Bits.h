// Byte-packed bit arrays: bit i lives in byte i / 8 at position i % 8, least significant first.
#pragma once

#include <cstdint>

// One byte of eight flags, bit 0 the least significant.
struct tBit
{
    uint8_t bits = 0; // the eight flags

    // Sets bit i; false (and nothing changed) for i above 7.
    bool SetBit(int i);
    // Clears bit i; false (and nothing changed) for i above 7.
    bool ResetBit(int i);
    // Bit i (0 or 1); 0 for i outside 0..7.
    int GetBit(int i) const;
};
static_assert(sizeof(tBit) == 1, "a bit array is a plain byte array");

// Bit i of the array (0 or 1). i must be at least 0 and inside the array.
int GetBitArray(const tBit* array, int i);
// Sets bit i of the array.
void SetBitArray(tBit* array, int i);
// Clears bit i of the array.
void ResetBitArray(tBit* array, int i);
