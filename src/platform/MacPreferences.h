// The program's preferences: typed values by key, kept in a small file written atomically.
#pragma once

#include <string>

#include "platform/MacTypes.h"

namespace MacPreferences
{
// The stored text into value (at most size bytes); else fallback (or "") and false.
bool GetString(const char* key, char* value, int size, const char* fallback);
// Stores a text.
void PutString(const char* key, const char* value);
// A stored integer (decimal text, clamped to int); the fallback when missing or empty; 0 when not a number.
int GetInteger(const char* key, int fallback);
// Stores an integer as decimal text.
void PutInteger(const char* key, int value);
// A stored float; the fallback when missing or empty.
float GetFloat(const char* key, float fallback);
// Stores a float as text that reads back exactly.
void PutFloat(const char* key, float value);
// A stored truth value (an integer, non-zero = true).
bool GetBoolean(const char* key, bool fallback);
// Stores a truth value.
void PutBoolean(const char* key, bool value);
// key.left/.top/.right/.bottom with the defaults 0, 0, left, top.
void GetRect(const char* key, MacRect& r);
// Stores a rectangle under the four sub-keys.
void PutRect(const char* key, const MacRect& r);
// key.origin.x/.origin.y/.size.width/.size.height, default 0 each.
void GetRect(const char* key, CGRect& r);
// Stores a floating rectangle.
void PutRect(const char* key, const CGRect& r);
// Stored data: at most size bytes copied (size becomes the count); null buffer reports the length.
bool GetData(const char* key, void* buffer, int& size);
// Stores data.
void PutData(const char* key, const void* data, int size);
// Writes the preferences when something changed; 0 on success.
OSStatus Synchronize();
// Uses another file (tests; "" = memory only) and forgets the loaded values.
void SetFileForTests(const std::string& path);
} // namespace MacPreferences
