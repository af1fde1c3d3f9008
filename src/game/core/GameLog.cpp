// The game's log writers and the loaders' notes.
#include "game/core/GameLog.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace
{
// Longest formatted log text (longer ones are cut).
constexpr size_t kLogText = 1024;
// Notes kept for the summary.
constexpr int kSummaryNotes = 6;
} // namespace

namespace
{
std::string sLogPath;        // the open log's path
bool sSaidWriteFail = false; // the failure of a log write was said on stderr
int sLogFd = -1;             // the log's descriptor, for the fatal-signal note

// Says once on stderr that the log cannot be written.
void SayLogFailure(const std::string& what, int err)
{
    if (sSaidWriteFail) return;
    sSaidWriteFail = true;
    std::fprintf(stderr, "Quandrix: the log %s cannot be written (%s); the game runs on without it.\n",
                 what.c_str(), err ? std::strerror(err) : "no folder for it");
    std::fflush(stderr);
}

// Writes a whole text to a descriptor with nothing but write (safe inside a signal handler).
void WriteAll(int fd, const char* text)
{
    if (fd < 0) return;
    size_t n = std::strlen(text);
    while (n > 0)
    {
        const ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= size_t(w);
    }
}

// The name of a fatal signal.
const char* SignalName(int sig)
{
    switch (sig)
    {
    case SIGSEGV:
        return "SIGSEGV (segmentation fault)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGFPE:
        return "SIGFPE (arithmetic fault)";
    case SIGABRT:
        return "SIGABRT (abort)";
    default:
        return "a fatal signal";
    }
}

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction sPrevious[5]; // the actions before ours, in the order above

// The fatal-signal handler: the note and the backtrace to the log and stderr, then the signal's own
// action (the default one is restored first, so the process dies as it would have).
void OnFatalSignal(int sig)
{
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    for (const int fd : {sLogFd, int(STDERR_FILENO)})
    {
        if (fd < 0) continue;
        WriteAll(fd, "Quandrix stopped on ");
        WriteAll(fd, SignalName(sig));
        WriteAll(fd, ". Backtrace:\n");
        ::backtrace_symbols_fd(frames, n, fd);
    }
    if (sLogFd >= 0) ::fsync(sLogFd);
    // The action before ours takes over (the default one ends the process; a sanitizer's reports
    // first): the signal is raised again and arrives once this handler returns.
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        if (kFatalSignals[i] == sig) ::sigaction(sig, &sPrevious[i], nullptr);
    ::raise(sig);
}
} // namespace

bool OpenGameLog(const char* folder)
{
    CloseGameLog();
    if (!folder || !*folder)
    {
        SayLogFailure(kGameLogName, 0);
        return false;
    }
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += kGameLogName;
    flog = std::fopen(path.c_str(), "wt");
    if (!flog)
    {
        SayLogFailure(path, errno);
        return false;
    }
    sLogPath = path;
    sLogFd = ::fileno(flog);
    return true;
}

const std::string& GameLogPath()
{
    return sLogPath;
}

void CloseGameLog()
{
    sLogFd = -1;
    sLogPath.clear();
    if (flog) std::fclose(flog);
    flog = nullptr;
}

void InstallFatalSignalLog()
{
    // backtrace loads its unwinder on first use: do that now, not inside the handler.
    void* warm[1];
    ::backtrace(warm, 1);
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
    {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = OnFatalSignal;
        sigemptyset(&sa.sa_mask);
        ::sigaction(kFatalSignals[i], &sa, &sPrevious[i]);
    }
}

void GameLog(const char* text)
{
    if (!flog || !text) return;
    std::fputs(text, flog);
    std::fputc('\n', flog);
    if (std::fflush(flog) != 0 || std::ferror(flog))
    {
        SayLogFailure(sLogPath.empty() ? std::string(kGameLogName) : sLogPath, errno);
        std::clearerr(flog);
    }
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
