// The installable alert service and its default, which has no dialog.
#include "platform/AlertService.h"

#include "platform/host/Host.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
StderrAlertService g_defaultService;                             // used while nothing else is installed
std::atomic<AlertService*> g_service{&g_defaultService};         // the installed service
const std::thread::id g_mainThread = std::this_thread::get_id(); // taken during static initialisation
void (*g_logWrite)(const char*) = nullptr;                       // the alert log's writer, null for none
std::string g_logPath;                                           // the alert log's path

// Byte offsets of the characters of a UTF-8 text, and its size at the end (a byte that is not a
// continuation byte starts a character, so a broken sequence counts byte by byte).
std::vector<size_t> CharStarts(const std::string& s)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(s.size());
    return at;
}

// Number of characters of a UTF-8 text.
int CharCount(const std::string& s)
{
    return int(CharStarts(s).size()) - 1;
}

// The first n characters of s.
std::string FirstChars(const std::string& s, int n)
{
    const std::vector<size_t> at = CharStarts(s);
    return n >= int(at.size()) - 1 ? s : s.substr(0, at[size_t(n)]);
}

// The last n characters of s.
std::string LastChars(const std::string& s, int n)
{
    const std::vector<size_t> at = CharStarts(s);
    const int count = int(at.size()) - 1;
    return n >= count ? s : s.substr(at[size_t(count - n)]);
}

// A path shortened to its last folders so that it fits width characters: ".../folder/file".
std::string ShortenPath(const std::string& path, int width)
{
    if (CharCount(path) <= width) return path;
    const std::string lead = "...";
    std::string tail;
    size_t end = path.size();
    while (end > 0)
    {
        const size_t slash = path.rfind('/', end - 1);
        const std::string part =
            slash == std::string::npos ? path.substr(0, end) : path.substr(slash, end - slash);
        if (CharCount(lead) + CharCount(part) + CharCount(tail) > width) break;
        tail = part + tail;
        if (slash == std::string::npos || slash == 0) break;
        end = slash;
    }
    if (tail.empty()) return lead + LastChars(path, width - CharCount(lead)); // one name longer than a line
    return lead + tail;
}

// Breaks one line of text (no line breaks in it) into lines of at most width characters.
void WrapLine(const std::string& line, int width, std::vector<std::string>& out)
{
    std::string cur;
    auto flush = [&]
    {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    size_t i = 0;
    bool any = false;
    while (i < line.size())
    {
        if (line[i] == ' ' || line[i] == '\t')
        {
            ++i;
            continue;
        }
        size_t j = line.find_first_of(" \t", i);
        if (j == std::string::npos) j = line.size();
        std::string word = line.substr(i, j - i);
        i = j;
        any = true;
        const int n = CharCount(word);
        const int room = cur.empty() ? width : width - CharCount(cur) - 1;
        if (n <= room)
        {
            if (!cur.empty()) cur += ' ';
            cur += word;
            continue;
        }
        if (word.find('/') != std::string::npos)
        {
            // A path that does not fit goes on a line of its own, shortened when longer than one.
            flush();
            out.push_back(ShortenPath(word, width));
            continue;
        }
        flush();
        while (CharCount(word) > width)
        {
            out.push_back(FirstChars(word, width));
            word = LastChars(word, CharCount(word) - width);
        }
        cur = word;
    }
    flush();
    if (!any) out.push_back(""); // an empty line stays, it parts paragraphs
}
} // namespace

bool StderrAlertService::MessageAlert(const char*, const char*, bool)
{
    return false;
}

bool StderrAlertService::QuestionAlert(const char*, const char*)
{
    return false;
}

void SetAlertService(AlertService* service)
{
    g_service = service ? service : &g_defaultService;
}

AlertService* GetAlertService()
{
    return g_service;
}

bool IsMainThread()
{
    return std::this_thread::get_id() == g_mainThread;
}

void WriteAlertToStderr(const char* message, const char* detail)
{
    // The game's texts are ISO-8859-1; the line is written as UTF-8 like every other text.
    std::string line = "[alert] ";
    line += host::Latin1ToUtf8(message ? message : "");
    if (detail && *detail)
    {
        line += ": ";
        line += host::Latin1ToUtf8(detail);
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (g_logWrite) g_logWrite(line.c_str());
}

void SetAlertLog(void (*write)(const char* line), const char* path)
{
    g_logWrite = write;
    g_logPath = write && path ? path : "";
}

const char* GetAlertLogPath()
{
    return g_logPath.c_str();
}

std::string WrapAlertText(const std::string& text, int width, int maxLines)
{
    if (width < 8) width = 8;
    if (maxLines < 1) maxLines = 1;
    std::vector<std::string> lines;
    size_t i = 0;
    while (i <= text.size())
    {
        size_t j = text.find_first_of("\r\n", i);
        if (j == std::string::npos) j = text.size();
        WrapLine(text.substr(i, j - i), width, lines);
        if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
        i = j + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (int(lines.size()) > maxLines)
    {
        lines.resize(size_t(maxLines - 1));
        lines.push_back("... (the rest is in the log)");
    }
    std::string out;
    for (size_t k = 0; k < lines.size(); ++k)
    {
        if (k) out += '\n';
        out += lines[k];
    }
    return out;
}
