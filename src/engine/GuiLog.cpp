// The engine's log: one function every module writes its messages through.
#include "engine/GuiLog.h"

#include <cstdarg>

namespace
{
bool s_redirected = false;             // true once SetEngineLogFile was called
FILE* s_file = nullptr;                // the redirected stream (null: nothing is written)
void (*s_sink)(const char*) = nullptr; // observer of every message
} // namespace

void EngineLog(const char* message)
{
    if (!message) return;
    if (s_sink) s_sink(message);
    FILE* f = s_redirected ? s_file : stderr;
    if (!f) return;
    std::fputs(message, f);
    std::fputc('\n', f);
    std::fflush(f);
}

void EngineLogf(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    EngineLog(buffer);
}

void SetEngineLogFile(FILE* file)
{
    s_redirected = true;
    s_file = file;
}

void ResetEngineLog()
{
    s_redirected = false;
    s_file = nullptr;
}

void SetEngineLogSink(void (*sink)(const char*))
{
    s_sink = sink;
}
