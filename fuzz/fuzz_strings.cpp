// Fuzz target: the ".strings" table parser over arbitrary text; what it keeps can be looked up.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/host/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::StringsFile table;
    table.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.Malformed() < 0 || (table.Malformed() > 0) != (table.FirstMalformedLine() > 0)) std::abort();
    (void)table.Get("");
    (void)table.Get("CFBundleName");
    return 0;
}
