// The engine's string helpers: joining into a shared buffer, owned heap copies and keyword tables.
#pragma once

#include <cstddef>

// Size of the buffer stradd joins into, terminator included.
constexpr size_t STRADD_SIZE = 1024;

// Joins a, b and c (null arguments are skipped) into one static buffer and returns it; the result
// stays valid until the next call. A previous result may be passed back in. When the joined text would
// need STRADD_SIZE characters or more, nothing is joined and the result is the empty text.
char* stradd(const char* a, const char* b = nullptr, const char* c = nullptr);

// True when the last stradd call could not fit its result (and returned the empty text).
bool stradd_failed();

// Replaces the string dst owns (freed with delete[]) by a new heap copy of src; a null or empty src
// leaves dst null. src may be dst itself or point into it.
void strcopy(char*& dst, const char* src);

// The 1-based position of the first entry of the null-terminated table equal to value (exact,
// case-sensitive); 0 when value is null or absent.
unsigned CheckStringValue(const char* value, const char** table);
