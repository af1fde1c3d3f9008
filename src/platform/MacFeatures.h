// System and processor queries.
#pragma once

#include <cstdint>

namespace MacFeatures
{
// The system version as a BCD number (0x1049 = 10.4.9), asked once; 0 when the query failed.
uint16_t GetSystemVersion();
// The cached version split: major (two BCD digits), minor and bug-fix digits.
void GetSystemVersion(int& major, int& minor, int& bugFix);
// True when the selector answers and that bit (modulo 32) of the answer is set.
bool HasGestaltAttribute(uint32_t selector, int bit);
// True when the selector answers.
bool HasGestaltSelector(uint32_t selector);
// A hardware value by name (1 = CPU MHz, 2 = memory bytes clamped to 32 bits); true on success.
bool GetHardwareValue(int name, unsigned& value);
// Whether the processor has SSE (asked once).
bool IsSSEAvailable();
// Whether the processor has AltiVec (never here).
bool IsAltiVecAvailable();
// The processor frequency in GHz (0.8 when unknown).
float GetCPUSpeedInGHz();
// Physical memory in MB (128 when unknown).
uint32_t GetMemorySizeInMB();
// Forgets the caches (tests).
void ResetForTests();
} // namespace MacFeatures
