// Debug print, diagnostics and the text log of the platform layer.
#include "platform/MacDebug.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstring>

#include "platform/MacDisplay.h"
#include "platform/MacFolders.h"
#include "platform/MacTools.h"
#include "platform/host/Host.h"

// Turns printf-style or length-prefixed messages into bounded strings and routes them two ways.
// Debug prints go to an optional sink, and to stderr when built for it; console and alert messages
// go to one log stream shared by the whole process. An alert is logged first and then shown only
// from the main thread and outside full screen. Log messages are dropped until a log has been
// opened. The GL and AGL queries write into the caller's buffer and leave it untouched when there
// is nothing to report.
bool g_InhibitOpenGLErrors = false;

namespace
{
std::function<void(const std::string&)> sSink; // test sink of the debug print
constexpr size_t kMessageSize = 3000;          // 2999 characters and the terminator

// Formats into a bounded message.
std::string Format(const char* format, va_list ap)
{
    char buf[kMessageSize];
    std::vsnprintf(buf, sizeof buf, format ? format : "", ap);
    return buf;
}

std::string FromP(const Str255 s)
{
    return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : "";
}

// Writes to the log and shows the message in a note alert where one can show.
void Alert(const std::string& text)
{
    GetMacLogFile().WriteMessage(text.c_str());
    if (!host::Get().host->IsMainThread())
    {
        GetMacLogFile().WriteMessage("MessageToAlert called called from secondary thread");
    }
    else if (MacDisplay::IsFullscreen())
    {
        GetMacLogFile().WriteMessage("MessageToAlert called called while fullscreen");
    }
    else
    {
        StShowCursor cursor;
        MacTools::MessageAlert(text.c_str(), nullptr, false);
    }
}

// The thread and full-screen notes of DebugMessage.
void DebugNotes()
{
    if (!host::Get().host->IsMainThread())
        MacDebug::dprintf("%s\n", "DebugMessage called called from secondary thread");
    else if (MacDisplay::IsFullscreen())
        MacDebug::dprintf("%s\n", "DebugMessage called called while fullscreen");
}
} // namespace

namespace MacDebug
{

void dprintf(const char* format, ...)
{
#ifndef QX_DEBUG_OUTPUT
    if (!sSink) return;
#endif
    va_list ap;
    va_start(ap, format);
    const std::string s = Format(format, ap);
    va_end(ap);
#ifdef QX_DEBUG_OUTPUT
    std::fputs(s.c_str(), stderr);
#endif
    if (sSink) sSink(s);
}

void SetDebugSink(std::function<void(const std::string&)> sink)
{
    sSink = std::move(sink);
}

void MessageToConsole(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const std::string s = Format(format, ap);
    va_end(ap);
    GetMacLogFile().WriteMessage(s.c_str());
}

void MessageToConsole(const Str255 message)
{
    GetMacLogFile().WriteMessage(FromP(message).c_str());
}

void MessageToAlert(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const std::string s = Format(format, ap);
    va_end(ap);
    Alert(s);
}

void MessageToAlert(const Str255 message)
{
    Alert(FromP(message));
}

bool DebugMessage(const char* text)
{
    dprintf("%s", text ? text : "");
    DebugNotes();
    return false;
}

bool DebugMessage(const char* text, const char* file, long line)
{
    dprintf("%s, File: %s, Line: %d", text ? text : "", file ? file : "", int(line));
    DebugNotes();
    return false;
}

bool DebugMessage(int error, const char* file, long line)
{
    dprintf("OS Error: %d, File: %s, Line: %d", error, file ? file : "", int(line));
    DebugNotes();
    return false;
}

} // namespace MacDebug

bool GetOpenGLError(char* out)
{
    if (g_InhibitOpenGLErrors || !out) return false;
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return false;
    const char* name = nullptr;
    switch (e)
    {
    case GL_INVALID_ENUM:
        name = "GL_INVALID_ENUM";
        break;
    case GL_INVALID_VALUE:
        name = "GL_INVALID_VALUE";
        break;
    case GL_INVALID_OPERATION:
        name = "GL_INVALID_OPERATION";
        break;
    case GL_STACK_OVERFLOW:
        name = "GL_STACK_OVERFLOW";
        break;
    case GL_STACK_UNDERFLOW:
        name = "GL_STACK_UNDERFLOW";
        break;
    case GL_OUT_OF_MEMORY:
        name = "GL_OUT_OF_MEMORY";
        break;
    default:
        break;
    }
    if (name)
        std::snprintf(out, 64, "OpenGL Error: %s", name);
    else
        std::snprintf(out, 64, "OpenGL Error: %d", int(e));
    return true;
}

bool GetAGLError(char* out)
{
    if (!out || !host::Get().display) return false;
    const std::string e = host::Get().display->LastError();
    if (e.empty()) return false;
    std::snprintf(out, 256, "AGL Error: %s", e.c_str());
    return true;
}

void dprintf_alert(const char*, ...) {}

CMacLogFile::~CMacLogFile()
{
    Close();
}

OSStatus CMacLogFile::InitLogFile(const char* name)
{
    char path[1024];
    if (const OSStatus s = MacFolders::GetApplicationFolderItemPath(name, path, sizeof path); s != noErr)
        return s;
    return InitLogFileAt(path) ? 1 : 0;
}

bool CMacLogFile::InitLogFileAt(const std::string& path)
{
    Close();
    mFile = std::fopen(path.c_str(), "w");
    return mFile != nullptr;
}

void CMacLogFile::WriteMessage(const char* text)
{
    if (!mFile || !text) return;
    const size_t n = strnlen(text, kMessageSize - 1);
    std::fwrite(text, 1, n, mFile);
    if (n > 0 && text[n - 1] != '\n' && text[n - 1] != '\r') std::fputc('\n', mFile);
    std::fflush(mFile);
}

void CMacLogFile::Close()
{
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
}

CMacLogFile& GetMacLogFile()
{
    static CMacLogFile sMacLogFile;
    return sMacLogFile;
}

namespace MacLogFile
{
OSStatus InitLogFile(const char* name)
{
    return GetMacLogFile().InitLogFile(name);
}
void WriteMessage(const char* text)
{
    GetMacLogFile().WriteMessage(text);
}
} // namespace MacLogFile
