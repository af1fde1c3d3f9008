// Debug output and the log file of the platform layer.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/MacTypes.h"

namespace MacDebug
{
// The layer's debug print: silent unless built with QX_DEBUG_OUTPUT or a sink is set.
void dprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Where debug prints go besides stderr (tests); null = nowhere.
void SetDebugSink(std::function<void(const std::string&)> sink);
// Formats a message (at most 2999 characters) and writes it to the log.
void MessageToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a length-prefixed message to the log.
void MessageToConsole(const Str255 message);
// Formats a message, writes it to the log and shows it in a note alert where one can show.
void MessageToAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a length-prefixed message.
void MessageToAlert(const Str255 message);
// Hands the text to dprintf (as data); notes a secondary thread or full screen; returns false.
bool DebugMessage(const char* text);
// The same with the file and line.
bool DebugMessage(const char* text, const char* file, long line);
// The same for an error number.
bool DebugMessage(int error, const char* file, long line);
} // namespace MacDebug

// Set to stop GetOpenGLError from reporting.
extern bool g_InhibitOpenGLErrors;
// "OpenGL Error: <name>" for a pending GL error into out (at least 64 bytes); false when none.
bool GetOpenGLError(char* out);
// "AGL Error: <text>" for the display back end's last error; false when none.
bool GetAGLError(char* out);
// Does nothing.
void dprintf_alert(const char*, ...);

// The text log of the layer.
class CMacLogFile
{
  public:
    ~CMacLogFile();
    // Opens (replacing) the file beside the program; 0 / true when open, else the status or false.
    OSStatus InitLogFile(const char* name);
    // Opens (replacing) a log at that path (tests); true when open.
    bool InitLogFileAt(const std::string& path);
    // Writes the text unchanged (at most 2999 characters) and a line feed unless it ends a line.
    void WriteMessage(const char* text);
    // Closes the log.
    void Close();

  private:
    FILE* mFile = nullptr; // the open stream, null when closed
};
// The one log.
CMacLogFile& GetMacLogFile();
namespace MacLogFile
{
// GetMacLogFile().InitLogFile(name).
OSStatus InitLogFile(const char* name);
// GetMacLogFile().WriteMessage(text).
void WriteMessage(const char* text);
} // namespace MacLogFile
