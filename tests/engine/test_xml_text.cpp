// XML texts that end inside a UTF-8 sequence: no loader lets TinyXML read past the text it was given.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileSys.h"
#include "engine/GUI.h"
#include "engine/XmlText.h"

namespace fs = std::filesystem;

namespace
{

// Two pages of memory, the second one inaccessible: bytes placed to end at the boundary crash on any
// read past their end.
class GuardedBytes
{
  public:
    GuardedBytes()
    {
        page = (size_t)sysconf(_SC_PAGESIZE);
        void* p = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base = p == MAP_FAILED ? nullptr : (char*)p;
        if (base) mprotect(base + page, page, PROT_NONE);
    }
    ~GuardedBytes()
    {
        if (base) munmap(base, 2 * page);
    }
    // Copies bytes so that their last one is the last readable byte.
    const char* Place(const std::string& bytes)
    {
        char* at = base + page - bytes.size();
        std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }
    bool Ok() const { return base != nullptr; }

  private:
    size_t page = 0;
    char* base = nullptr;
};

// Texts cut off inside a UTF-8 sequence (the first two were found by fuzzing the clue loader), and
// leads of every length at the very end.
const char* const kCutTexts[] = {
    "<?xml><C f=\"\xe6",
    "<?xml><B>\xf4",
    "<?xml version=\"1.0\"?><A>\xf0\x9f",
    "<?xml?><A b=\"\xe2\x82",
    "<?xml><\xf4",
    "<?xml>\xf4",
    "<?xml><!-- \xf4",
    "<?xml><A><![CDATA[\xf4",
    "<?xml><A>&\xf4",
    "\xef\xbb\xbf",
    "<?xml><A \xe6",
};

TEST(XmlText, PaddedCopyKeepsTheTextAndEndsInNuls)
{
    const std::string text("<A>\xe6", 4);
    XmlText copy(text.data(), text.size());
    EXPECT_EQ(std::string(copy.c_str()), text);
    for (int i = 0; i < XML_TEXT_PAD; ++i)
        EXPECT_EQ(copy.c_str()[text.size() + (size_t)i], '\0') << i;
}

TEST(XmlText, ParserStaysInsideTheText)
{
    GuardedBytes guard;
    ASSERT_TRUE(guard.Ok());
    for (const char* t : kCutTexts)
    {
        const std::string text(t);
        // The loader's own input may end right at the guard page: only its n bytes are read.
        {
            TiXmlDocument doc;
            const char* at = guard.Place(text);
            ParseXmlText(doc, at, text.size());
        }
        // The padding is all the parser needs: the text and its NULs ending at the guard page.
        {
            TiXmlDocument doc;
            const char* at = guard.Place(text + std::string(XML_TEXT_PAD, '\0'));
            doc.Parse(at, nullptr, TIXML_ENCODING_UNKNOWN);
        }
    }
}

// Each loader parses its own copy of the bytes: under the address checker a read past it is a failure.
TEST(XmlText, EveryEngineLoaderTakesCutTexts)
{
    const fs::path dir = fs::temp_directory_path() / ("qx_xml_text_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* t : kCutTexts)
    {
        {
            std::ofstream(dir / "cut.xml", std::ios::binary) << t;
        }
        const std::string startup = "<Quandrix res_path=\"" + dir.string() +
                                    "/\"><group><file label=\"CUT\" path=\"cut.xml\"/></group></Quandrix>";
        ASSERT_TRUE(FILESYS.InitFromText(startup.c_str(), "test.xml"));
        TiXmlDocument doc;
        (void)FILESYS.LoadXML((int)FILESYS.GetFileId("CUT"), &doc);
        FILESYS.Release();
        // The start-up file itself, from disk and from memory.
        (void)FILESYS.Init((dir / "cut.xml").c_str());
        FILESYS.Release();
        (void)FILESYS.InitFromText(t, "cut.xml");
        FILESYS.Release();
        (void)GUI.LoadFromText(t, nullptr);
    }
    fs::remove_all(dir);
}

} // namespace
