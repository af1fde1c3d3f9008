// The engine's log: one function every module writes its messages through.
#pragma once

#include <cstdio>

// Writes one message unchanged, then a newline, and flushes (stderr unless redirected).
void EngineLog(const char* message);
// Formats a message (bounded to 1023 characters) and writes it with EngineLog.
void EngineLogf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Sends the log to an open stream (WinMain passes "log.txt"); null writes nothing at all.
void SetEngineLogFile(FILE* file);
// Puts the log back on stderr.
void ResetEngineLog();
// Observer called with every message before it is written (tests collect messages with it); null removes it.
void SetEngineLogSink(void (*sink)(const char* message));
