// Fuzz target: the text table loader (fonts and texts) over arbitrary XML, then look-ups and
// measuring with every font.
#include <tinyxml.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/FileSys.h"
#include "engine/Res.h"
#include "engine/Txt.h"

namespace
{

// A 16 x 8 RGBA strip the fonts of the input may use as texture "FONT_TEX".
const unsigned char kStrip[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06,
                                0x00, 0x00, 0x00, 0xf0, 0x76, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
                                0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x4f, 0x18, 0x30, 0xe0, 0xc3, 0x0c, 0xa3,
                                0x06, 0x0c, 0x07, 0x03, 0x00, 0xb1, 0x6f, 0xbe, 0x50, 0x7c, 0x4e, 0xeb, 0x4b,
                                0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Sets the file system up once with the strip under the label FONT_TEX.
void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    std::string dir = "/tmp/qx_fuzz_text_" + std::to_string(getpid());
    std::string png = dir + ".png";
    FILE* f = fopen(png.c_str(), "wb");
    if (f)
    {
        fwrite(kStrip, 1, sizeof kStrip, f);
        fclose(f);
    }
    std::string xml = "<s><group><file label=\"FONT_TEX\" path=\"" + png + "\"/></group></s>";
    FILESYS.InitFromText(xml.c_str(), "fuzz");
    RES.Init();
    // Keep the strip cached so every input reuses it; the file is no longer needed.
    RES.Load("FONT_TEX", RES_TEXTURE);
    remove(png.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    std::string text(reinterpret_cast<const char*>(data ? data : (const uint8_t*)""), size);
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (!doc.Error())
    {
        TXT.LoadDocument(&doc);
        for (auto* n = TXT.fonts.head.next; n; n = n->next)
        {
            TXT.LineLength("The quick brown fox \xE9\xFF", n->value);
            for (auto* t = TXT.texts.head.next; t; t = t->next)
            {
                TXT.LineLength(t->value, n->value);
                TXT.TextHeight(t->value, n->value);
            }
        }
        for (auto* t = TXT.texts.head.next; t; t = t->next)
            if (t->value->name) TXT.FindTextKey(t->value->name);
        TXT.FindText("CATEGORY%d", 3);
    }
    TXT.Release();
    return 0;
}
