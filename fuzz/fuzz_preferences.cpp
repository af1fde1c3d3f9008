// Fuzz target: the preferences file over arbitrary bytes: every typed read of it, then a change and
// a write that must read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzScratch.h"
#include "platform/MacPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzkit::WriteInput("prefs", data, size);
    if (path.empty()) return 0;
    MacPreferences::SetFileForTests(path);
    char text[64];
    MacPreferences::GetString("name", text, sizeof text, "fallback");
    if (std::memchr(text, 0, sizeof text) == nullptr) std::abort();
    (void)MacPreferences::GetInteger("width", 7);
    (void)MacPreferences::GetFloat("volume", 0.5f);
    (void)MacPreferences::GetBoolean("fullscreen", false);
    MacRect r;
    MacPreferences::GetRect("window", r);
    CGRect cg;
    MacPreferences::GetRect("window", cg);
    int n = 0;
    MacPreferences::GetData("blob", nullptr, n);
    unsigned char blob[32];
    n = sizeof blob;
    MacPreferences::GetData("blob", blob, n);
    if (n < 0 || n > (int)sizeof blob) std::abort();
    // A value written and the file read again give the value back.
    MacPreferences::PutInteger("fuzz.check", 12345);
    MacPreferences::PutString("fuzz.text", "a \"quoted\" = value;\n");
    if (MacPreferences::Synchronize() == 0)
    {
        MacPreferences::SetFileForTests(path);
        if (MacPreferences::GetInteger("fuzz.check", 0) != 12345) std::abort();
        char back[64];
        MacPreferences::GetString("fuzz.text", back, sizeof back, "");
        if (std::strcmp(back, "a \"quoted\" = value;\n") != 0) std::abort();
    }
    MacPreferences::SetFileForTests("");
    return 0;
}
