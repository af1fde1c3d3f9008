// Fuzz target: the start-up file parser and the file table built from it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Archive.h"
#include "engine/FileSys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static filesys* fs = new filesys;
    // The input names any path as "dat_path": never mark a real archive found that way.
    zip::write_back = false;
    std::string text(reinterpret_cast<const char*>(data ? data : (const uint8_t*)""), size);
    if (fs->InitFromText(text.c_str(), "fuzz.xml"))
    {
        for (unsigned long id = 0; id <= fs->GetCount(); ++id)
        {
            if (const char* l = fs->GetLabel(id)) fs->GetFileId(l);
            FileHandle* h = fs->Open(id);
            fs->Close(h);
        }
        fs->GetFileId("GUI");
        fs->GetArchiveError();
    }
    fs->Release();
    return 0;
}
