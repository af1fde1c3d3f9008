// The dialog service behind MessageBoxA. MessageBoxA cleans the texts, writes every alert to stderr,
// refuses secondary threads, and then asks the installed service to show it. The default service has
// no dialog of its own (the stderr line is all there is); the host layer installs one that shows a real
// message box. A service shows nothing while the display is full screen, and keeps the OS cursor
// visible while its dialog is up.
#pragma once

#include <string>

// An installable alert dialog.
class AlertService
{
  public:
    virtual ~AlertService() = default;
    // Shows message (and detail, null for none) with an OK button; stop selects the stop icon over
    // the note icon. Returns true when the alert was shown.
    virtual bool MessageAlert(const char* message, const char* detail, bool stop) = 0;
    // Asks message (and detail, null for none) with OK and Cancel; true only when OK was hit, false
    // when Cancel was hit or the question could not be shown.
    virtual bool QuestionAlert(const char* message, const char* detail) = 0;
};

// The service without a dialog: shows nothing, so a question counts as declined.
class StderrAlertService : public AlertService
{
  public:
    // Nothing beyond the stderr line MessageBoxA writes; returns false.
    bool MessageAlert(const char* message, const char* detail, bool stop) override;
    // Cannot ask anyone; returns false (declined).
    bool QuestionAlert(const char* message, const char* detail) override;
};

// Installs the service MessageBoxA uses (null restores the default). The caller keeps ownership and
// keeps it alive while installed; install it on the main thread before alerts can happen.
void SetAlertService(AlertService* service);
// The installed service (never null).
AlertService* GetAlertService();

// True on the thread that started the process (the one running static initialisation and main).
bool IsMainThread();
// Writes one alert to stderr: "[alert] message: detail", and the same line to the alert log when
// one is set.
void WriteAlertToStderr(const char* message, const char* detail);

// Where every alert's full text is also written (the game's log), and that log's path, which a shown
// alert names so that the player finds the whole story. A null writer or an empty path sets none.
// Main thread, before alerts can happen.
void SetAlertLog(void (*write)(const char* line), const char* path);
// The alert log's path ("" when none is set).
const char* GetAlertLogPath();

// Longest line of a shown alert, in characters.
constexpr int kAlertLineWidth = 70;
// Most lines a shown alert has; longer texts are cut with a note (the whole text is in the log).
constexpr int kAlertMaxLines = 30;
// Breaks an alert text (UTF-8) for a dialog that cannot: lines of at most width characters, broken at
// blanks; line feeds and carriage returns start a new line. A path (a word with a slash that does not
// fit the current line) goes on a line of its own, shortened to its last folders ("...") when longer
// than a line; any other word longer than a line is broken into pieces. At most maxLines lines are
// kept: the last then says that the rest is in the log.
std::string WrapAlertText(const std::string& text, int width = kAlertLineWidth,
                          int maxLines = kAlertMaxLines);
