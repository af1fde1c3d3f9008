// Alert texts a player can read: lines broken at blanks, paths on their own lines, long texts cut
// with a note, the whole text on stderr and in the alert log, and the log named in every shown alert.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PlatformKit.h"
#include "platform/AlertService.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"

namespace
{

// The lines of a text.
std::vector<std::string> Lines(const std::string& text)
{
    // A break at the very end adds no element here, since getline gives "one" for both "one" and
    // "one\n"; an empty text gives no lines at all. Blank lines in the middle are kept as empty
    // strings.
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

// Characters of a UTF-8 line.
size_t Chars(const std::string& s)
{
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: in "\xc3\xa9" the first byte counts and the second does not, giving 1.
    for (const char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(AlertText, BreaksAtBlanksAndKeepsLineBreaks)
{
    // The widths are chosen close to the limits. ".../Quandrix.gam" has 16 characters and fits in
    // 20, while ".../save/Quandrix.gam" would have 21. ".../here/Quandrix/Quandrix.gam" fills its
    // 30 exactly, and "...rstuvwxyz" its 12. The last row has 6 characters but 11 bytes, so
    // counting bytes would break it.
    const struct
    {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> want;
    } rows[] = {
        {"short text unchanged", "Disk full", 70, {"Disk full"}},
        {"filled to the width", "aaa bbb ccc ddd", 8, {"aaa bbb", "ccc ddd"}},
        {"runs of blanks are one", "aaa    bbb", 70, {"aaa bbb"}},
        {"a line feed starts a line", "one\ntwo", 70, {"one", "two"}},
        {"a blank line parts paragraphs", "one\r\rtwo", 70, {"one", "", "two"}},
        {"CR LF is one break", "one\r\ntwo", 70, {"one", "two"}},
        {"trailing breaks dropped", "one\n\n\n", 70, {"one"}},
        {"a long word is cut in pieces", "abcdefghijkl", 8, {"abcdefgh", "ijkl"}},
        {"a path that does not fit goes on its own line, shortened",
         "The file /home/p/save/Quandrix.gam is damaged",
         20,
         {"The file", ".../Quandrix.gam", "is damaged"}},
        {"a path longer than a line keeps its last folders",
         "at /very/long/folder/names/here/Quandrix/Quandrix.gam",
         30,
         {"at", ".../here/Quandrix/Quandrix.gam"}},
        {"a file name longer than a line keeps its end",
         "/x/abcdefghijklmnopqrstuvwxyz",
         12,
         {"...rstuvwxyz"}},
        {"characters, not bytes",
         "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9",
         6,
         {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"}},
    };
    for (const auto& r : rows)
    {
        // Names the row in a failure message, as all rows share the same two checks.
        SCOPED_TRACE(r.name);
        const std::string got = WrapAlertText(r.text, r.width);
        EXPECT_EQ(Lines(got), r.want) << got;
        for (const std::string& l : Lines(got))
            EXPECT_LE(Chars(l), size_t(r.width)) << l;
    }
}

// The text is wrapped with the default width, so this also pins that default to at most 70.
TEST(AlertText, TheDamagedProfileAlertFitsSeventyCharactersALine)
{
    const std::string text =
        "Some saved data could not be used as it was. Files that could not be read were set aside (renamed "
        "to .bad) and damaged entries were reset:\r\rThe profile file "
        "/home/someone/.local/share/Quandrix/Quandrix.gam is damaged; it was moved to "
        "/home/someone/.local/share/Quandrix/Quandrix.gam.bad and the game starts without it.";
    const std::string got = WrapAlertText(text);
    const auto lines = Lines(got);
    ASSERT_GE(lines.size(), 5u) << got;
    for (const std::string& l : lines)
        EXPECT_LE(Chars(l), 70u) << l;
    // The paths are whole, never broken over two lines.
    bool main = false, bad = false;
    for (const std::string& l : lines)
    {
        // The blank after ".gam" matters: without it the ".gam.bad" path would satisfy this search
        // too. The paths have 48 and 52 characters, so both fit on a line unshortened.
        main = main || l.find("/home/someone/.local/share/Quandrix/Quandrix.gam ") != std::string::npos;
        bad = bad || l.find("/home/someone/.local/share/Quandrix/Quandrix.gam.bad") != std::string::npos;
    }
    EXPECT_TRUE(main) << got;
    EXPECT_TRUE(bad) << got;
}

TEST(AlertText, ALongTextIsCutWithANoteAboutTheLog)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    const auto lines = Lines(WrapAlertText(text, 70, 10));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8], "line 8");
    EXPECT_EQ(lines[9], "... (the rest is in the log)");
}

// The alert log receives what it is given.
std::vector<std::string> gLogged;
// There is no context argument, so the lines go to a vector at file level. push_back makes a
// std::string of the line, so the caller may reuse its buffer afterwards.
void Keep(const char* line)
{
    gLogged.push_back(line);
}

TEST(AlertText, ShownAlertsAreBrokenAndNameTheLogWhichHasTheWholeText)
{
    PlatformKit k;
    // The vector outlives a single run of the test; lines left from a repeated run would upset the
    // count of two below.
    gLogged.clear();
    SetAlertLog(Keep, "/home/someone/.local/state/Quandrix/log.txt");
    MacTools::InstallAlertService();
    std::string longText;
    // Ten words of 6 characters and thirty of 7, blanks included, make 270 characters, so the
    // detail has to be broken over several lines.
    for (int i = 0; i < 40; ++i)
        longText += "word" + std::to_string(i) + " ";
    testing::internal::CaptureStderr();
    // Type 0 is a box with only an OK button, and 1 is IDOK.
    EXPECT_EQ(MessageBoxA(nullptr, longText.c_str(), "ERROR!", 0), 1);
    MacTools::MessageAlert("A note without detail", nullptr, false);
    const std::string err = testing::internal::GetCapturedStderr();
    // Service and log are global. They are put back before the first ASSERT, which leaves the test
    // when it fails and would otherwise leave Keep installed for later tests.
    SetAlertService(nullptr);
    SetAlertLog(nullptr, nullptr);
    // After a null path the getter gives an empty string, not null.
    EXPECT_STREQ(GetAlertLogPath(), "");

    ASSERT_EQ(k.kit.dialogs.shown.size(), 2u);
    // The caption becomes the message of the dialog and the text its detail.
    const auto& a = k.kit.dialogs.shown[0];
    EXPECT_EQ(a.message, "ERROR!");
    for (const std::string& l : Lines(a.detail))
        EXPECT_LE(Chars(l), 70u) << l;
    // Finding the last word shows that nothing was cut from the end.
    EXPECT_NE(a.detail.find("word39"), std::string::npos) << a.detail;
    EXPECT_NE(a.detail.find("The log has more:\n/home/someone/.local/state/Quandrix/log.txt"),
              std::string::npos)
        << a.detail;
    // Without a detail there is no second text to carry the note, so the log is named in the
    // message itself.
    EXPECT_NE(k.kit.dialogs.shown[1].message.find("log.txt"), std::string::npos);
    // stderr and the log have each alert whole, on one line.
    EXPECT_NE(err.find("[alert] ERROR!: " + longText), std::string::npos) << err;
    ASSERT_EQ(gLogged.size(), 2u);
    // The logged line is the text as passed in, with its trailing blank and without the line
    // breaks added for the dialog.
    EXPECT_EQ(gLogged[0], "[alert] ERROR!: " + longText);
    EXPECT_EQ(gLogged[1], "[alert] A note without detail");
}

TEST(AlertText, TheWholeTextGoesToStderrBeyondWhatTheBoxHolds)
{
    PlatformKit k;
    MacTools::InstallAlertService();
    const std::string text(2000, 'x');
    testing::internal::CaptureStderr();
    // With an empty caption the text itself becomes the message, which is why the checks below
    // read message and not detail.
    MessageBoxA(nullptr, (text + " end").c_str(), "", 0);
    const std::string err = testing::internal::GetCapturedStderr();
    SetAlertService(nullptr);
    EXPECT_NE(err.find(text + " end"), std::string::npos);
    ASSERT_EQ(k.kit.dialogs.shown.size(), 1u);
    const std::string& m = k.kit.dialogs.shown[0].message;
    for (const std::string& l : Lines(m))
        EXPECT_LE(Chars(l), 70u);
    // The box holds what its buffer holds and says that there is more.
    EXPECT_GE(m.size(), 4u);
    EXPECT_EQ(m.substr(m.size() - 4), " ...") << m;
}

TEST(AlertText, ALongTitleIsOneLine)
{
    PlatformKit k;
    const std::string title(200, 't');
    // This goes straight to MessageAlert, without MessageBoxA or an installed alert service. The
    // 200 characters have no blank to break at, so the title must be shortened, not wrapped.
    MacTools::MessageAlert(title.c_str(), "detail", false);
    ASSERT_EQ(k.kit.dialogs.shown.size(), 1u);
    const std::string& m = k.kit.dialogs.shown[0].message;
    EXPECT_EQ(m.find('\n'), std::string::npos);
    EXPECT_LE(Chars(m), 74u) << m;
}

} // namespace
