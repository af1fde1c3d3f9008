// Shared set-up of the platform tests.
#include "PlatformKit.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/MacDisplay.h"
#include "platform/MacFeatures.h"
#include "platform/MacFolders.h"
#include "platform/MacPreferences.h"
#include "platform/MacResources.h"
#include "platform/MacTools.h"

namespace
{
// A non-zero result ends the walk, so removal stops at the first entry that cannot be deleted.
int RemoveEntry(const char* p, const struct stat*, int, struct FTW*)
{
    return ::remove(p);
}
} // namespace

TempDir::TempDir()
{
    // mkdtemp writes the unique name into this buffer, so it must be a writable array, and path is
    // copied only afterwards.
    char tmpl[] = "/tmp/qx-platform-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    path = tmpl;
}

// FTW_DEPTH visits a folder's contents before the folder, which must be empty to be removed.
// FTW_PHYS does not follow symbolic links, so nothing outside the tree is deleted.
TempDir::~TempDir()
{
    ::nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Creates one prefix per pass: "tree/Resources" makes tree, then tree/Resources. The mkdir result
// is ignored because a prefix may already exist.
void TempDir::Mkdir(const std::string& rel) const
{
    std::string p = path;
    size_t i = 0;
    while (i <= rel.size())
    {
        const size_t j = rel.find('/', i);
        p = path + "/" + rel.substr(0, j == std::string::npos ? rel.size() : j);
        ::mkdir(p.c_str(), 0755);
        if (j == std::string::npos) break;
        i = j + 1;
    }
}

void TempDir::Write(const std::string& rel, const std::string& text) const
{
    const size_t slash = rel.rfind('/');
    if (slash != std::string::npos) Mkdir(rel.substr(0, slash));
    std::ofstream(path + "/" + rel, std::ios::binary) << text;
}

void Recorder::SendEvent(int code, int value)
{
    sent.push_back({code, value});
    // Every event is kept in sent, but only codes 0 to 599 have a slot in values.
    if (code >= 0 && code < 600) values[code] = value;
}

void Recorder::SeedMousePosition(int x, int y)
{
    seeds.push_back({x, y});
    values[133] = values[135] = x;
    values[134] = values[136] = y;
}

// The fakes are in place before this body runs. It writes the files and machine facts first, then
// resets the platform modules' shared state, so nothing from an earlier test carries over.
PlatformKit::PlatformKit(bool withDataFolder, const std::string& languageCode)
{
    tree = dir.path + "/tree";
    dir.Write("tree/bin/quandrix", "");
    dir.Write("tree/Resources/Game.strings",
              "\"product-family\" = \"Quandrix\";\n\"product-name\" = \"Quandrix\";\n"
              "\"short-name\" = \"QX\";\n\"data-folder-name\" = \"Data\";\n");
    dir.Write("tree/Resources/Localizable.strings",
              "\"language-code\" = \"" + languageCode +
                  "\";\n\"needs-newer-os\" = \"%@ needs a newer system.\";\n"
                  "\"no-quicktime\" = \"No movies.\";\n\"run-from-drive\" = \"%@ cannot run from here.\";\n"
                  "\"no-data-folder\" = \"%@ misses %@ (%@).\";\n");
    // Left out on request, so a test can start without the data folder.
    if (withDataFolder) dir.Mkdir("tree/Data");
    kit.info.exe = tree + "/bin/quandrix";
    kit.info.home = dir.path + "/home";
    MacResources::SetResourcesFolder(tree + "/Resources", "");
    MacFolders::ResetForTests();
    MacFeatures::ResetForTests();
    MacDisplay::ResetForTests();
    MacTools::ResetForTests();
    MacGlobals::ResetSystemLock();
    MacPreferences::SetFileForTests("");
    ResetDIKMap();
    GetInputDelivery().Reset();
    // Connected after the delivery reset, so rec starts with input from this test only.
    SetInputSink(&rec);
}

PlatformKit::~PlatformKit()
{
    // Detached first, so the resets below cannot send input to a recorder about to be destroyed.
    SetInputSink(nullptr);
    GetInputDelivery().Reset();
    MacDisplay::ResetForTests();
    MacGlobals::ResetSystemLock();
}

void PlatformKit::OpenWindow()
{
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    MacDisplay::SetMode(false, 640, 480, 32, 0);
}

// The array reference accepts exactly four characters plus the terminator; a literal of another
// length does not compile.
host::Event PlatformKit::Ev(const char (&cls)[5], uint32_t kind)
{
    host::Event e;
    e.cls = FourCC(cls);
    e.kind = kind;
    return e;
}

host::Event PlatformKit::Mouse(uint32_t kind, uint16_t button, int x, int y, uint32_t mods)
{
    host::Event e = Ev("mous", kind);
    e.button = button;
    // x and y are relative to the window, while the event carries screen coordinates, vertical
    // first. With the window at x 100, y 50, a click at 10, 20 becomes Point{70, 110}.
    e.where = Point{int16_t(y + kit.display.y), int16_t(x + kit.display.x)};
    e.modifiers = mods;
    return e;
}

host::Event PlatformKit::Key(uint32_t kind, uint32_t vk, uint8_t ch)
{
    host::Event e = Ev("keyb", kind);
    e.keyCode = vk;
    e.charCode = ch;
    return e;
}

host::Event PlatformKit::Mods(uint32_t mask)
{
    host::Event e = Ev("keyb", 4);
    e.newModifiers = mask;
    return e;
}

host::Event PlatformKit::Ctrl(uint8_t usage, bool down)
{
    host::Event e = Ev("keyb", 5);
    e.controlUsage = usage;
    e.controlDown = down;
    return e;
}

host::Event PlatformKit::Cmd(uint32_t kind, const char (&id)[5], uint32_t attributes)
{
    host::Event e = Ev("cmds", kind);
    e.hasCommand = true;
    e.cmdId = FourCC(id);
    e.cmdAttributes = attributes;
    return e;
}

// Appends behind whatever is still queued, then runs one engine pass and returns its result. An
// empty list runs a pass with no new events.
bool PlatformKit::Pass(std::initializer_list<host::Event> events)
{
    for (const host::Event& e : events)
        kit.events.queue.push_back(e);
    return CMacGameEngine::ProcessAllEvents();
}
