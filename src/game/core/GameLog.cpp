// The game's log writers and the loaders' notes.
#include "game/core/GameLog.h"

#include <cstdarg>

namespace
{
// Longest formatted log text (longer ones are cut).
constexpr size_t kLogText = 1024;
// Notes kept for the summary.
constexpr int kSummaryNotes = 6;
} // namespace

void GameLog(const char* text)
{
    if (!flog || !text) return;
    std::fputs(text, flog);
    std::fputc('\n', flog);
    std::fflush(flog);
}

void GameLogf(const char* format, ...)
{
    char text[kLogText];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    GameLog(text);
}

void tLoadNotes::Merge(const tLoadNotes& other)
{
    if (other.count == 0) return;
    if (count < kSummaryNotes)
    {
        if (!summary.empty()) summary += '\n';
        summary += other.summary;
    }
    count += other.count;
}

void tLoadNotes::Add(const char* format, ...)
{
    char text[kLogText];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    GameLog(text);
    if (count < kSummaryNotes)
    {
        if (!summary.empty()) summary += '\n';
        summary += text;
    }
    else if (count == kSummaryNotes)
        summary += "\n...";
    ++count;
}
