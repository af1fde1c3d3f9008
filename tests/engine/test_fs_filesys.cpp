// File system: start-up file ids and labels, disk-then-archive opening, the current handle, whole-file
// and XML loading, and the error texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/Archive.h"
#include "engine/FileSys.h"
#include "res_fixtures.h"

using namespace resfix;

namespace
{

// A file system over a fresh temporary folder.
struct FsTest : ::testing::Test
{
    TempDir dir;
    std::unique_ptr<filesys> fs = std::make_unique<filesys>();

    // Writes the start-up file and initialises the file system from it.
    bool Init(const std::string& xml)
    {
        WriteFile(dir / "Quandrix.xml", xml);
        return fs->Init((dir / "Quandrix.xml").c_str());
    }
};

TEST_F(FsTest, IdsRunInDocumentOrderWithJoinedPaths)
{
    std::string res = dir.path() + "data/";
    ASSERT_TRUE(
        Init(StartupXml(res, {{"a/", {{"AX", "x"}, {"AY", "y"}}}, {"b/", {{"BX", "x"}, {"BY", "y"}}}})));
    EXPECT_EQ(fs->GetCount(), 5u);
    const char* want[] = {"a/x", "a/y", "b/x", "b/y"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(fs->GetPath(i + 1)), res + want[i]);
    EXPECT_EQ(fs->GetFileId("BX"), 3u);
}

TEST_F(FsTest, OnlyFilesInsideGroupsCountAndLabelsAreExact)
{
    std::string xml = "<s res_path=\"" + dir.path() +
                      "\"><file label=\"ROOT\" path=\"r\"/>"
                      "<group><file label=\"A\" path=\"a\"/><group><file label=\"N\" path=\"n\"/></group>"
                      "<file label=\"A\" path=\"a2\"/><file path=\"nolabel\"/></group></s>";
    ASSERT_TRUE(Init(xml));
    EXPECT_EQ(fs->GetCount(), 4u);     // A, A, unlabelled
    EXPECT_EQ(fs->GetFileId("A"), 1u); // duplicate: the lowest id
    EXPECT_EQ(fs->GetFileId("ROOT"), 0u);
    EXPECT_STREQ(fs->GetError(), "File <ROOT> not found");
    EXPECT_EQ(fs->GetFileId("a"), 0u); // case-sensitive
    fs->error[0] = 0;
    EXPECT_EQ(fs->GetFileId(nullptr), 0u);
    EXPECT_STREQ(fs->GetError(), "");
}

TEST_F(FsTest, UnknownLabelOpensNothingAndKeepsItsMessage)
{
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"A", "a.txt"}}}})));
    unsigned long id = fs->GetFileId("MISSING");
    FileHandle* h = fs->Open(id);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->file, nullptr);
    EXPECT_EQ(h->id, 0u);
    EXPECT_STREQ(fs->GetError(), "File <MISSING> not found");
    fs->Close(h);
    // An id beyond the table opens nothing either.
    h = fs->Open(12345);
    EXPECT_EQ(h->file, nullptr);
    EXPECT_STREQ(fs->GetError(), "File <> not found, file ID = 12345.");
    fs->Close(h);
    // A known label whose file is absent names path and id.
    h = fs->Open(1);
    EXPECT_EQ(std::string(fs->GetError()), "File <" + dir.path() + "a.txt> not found, file ID = 1.");
    fs->Close(h);
}

TEST_F(FsTest, CurrentHandleRules)
{
    WriteFile(dir / "one", "11111");
    WriteFile(dir / "two", "22");
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"ONE", "one"}, {"TWO", "two"}}}})));
    FileHandle* a = fs->Open(1);
    FileHandle* b = fs->Open(2);
    char buf[8] = {0};
    EXPECT_EQ(fs->Read(buf, 8), 2u); // null handle: the second file
    EXPECT_EQ(buf[0], '2');
    EXPECT_EQ(fs->GetLength(a), 5);
    EXPECT_EQ(fs->Seek(1, 0, a), 0);
    EXPECT_EQ(fs->Tell(a), 1);
    fs->Close(b);
    EXPECT_EQ(fs->Read(buf, 8), 0u);
    EXPECT_STREQ(fs->GetError(), "Open file first.");
    EXPECT_EQ(fs->Tell(), -1);
    EXPECT_EQ(fs->Seek(0, 0), -1);
    EXPECT_EQ(fs->GetLength(), -1);
    fs->Close(a);
}

TEST_F(FsTest, LoadGivesTheWholeFileWithATerminator)
{
    WriteFile(dir / "empty", "");
    WriteFile(dir / "abc", "abc");
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"E", "empty"}, {"A", "abc"}, {"D", ""}}}})));
    long len = -5;
    char* e = fs->Load(1, nullptr, &len);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(e[0], 0);
    delete[] e;
    char* a = fs->Load(2, nullptr, &len);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(len, 3);
    EXPECT_STREQ(a, "abc");
    delete[] a;
    // A caller buffer must be large enough.
    char small[2];
    EXPECT_EQ(fs->Load(2, small, &len, sizeof small), nullptr);
    char big[8] = {0};
    EXPECT_EQ(fs->Load(2, big, &len, sizeof big), big);
    EXPECT_EQ(std::string(big, 3), "abc");
    // A file without a path names the folder: never opened as a file.
    EXPECT_EQ(fs->Load(3, nullptr, &len), nullptr);
    EXPECT_EQ(fs->current, nullptr); // a failed load leaves no handle behind
}

TEST_F(FsTest, LoadXmlReportsPathRowAndColumn)
{
    WriteFile(dir / "bad.xml", "<a>\n  <b>\n</a>\n");
    WriteFile(dir / "good.xml", "<a x=\"&#233;\"/>");
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"BAD", "bad.xml"}, {"GOOD", "good.xml"}}}})));
    TiXmlDocument doc;
    EXPECT_FALSE(fs->LoadXML(1, &doc));
    std::string e = fs->GetError();
    EXPECT_EQ(e.rfind(dir.path() + "bad.xml(", 0), 0u) << e;
    TiXmlDocument bad;
    bad.Parse("<a>\n  <b>\n</a>\n", nullptr, TIXML_ENCODING_UNKNOWN);
    char want[64];
    snprintf(want, sizeof want, "(%d,%d): ", bad.ErrorRow(), bad.ErrorCol());
    EXPECT_NE(e.find(want), std::string::npos) << e;
    EXPECT_GE(bad.ErrorRow(), 1);
    TiXmlDocument good;
    ASSERT_TRUE(fs->LoadXML(2, &good));
    EXPECT_STREQ(good.FirstChildElement()->Attribute("x"), "\xE9"); // one ISO-8859-1 byte
}

TEST_F(FsTest, StartupFileErrors)
{
    EXPECT_FALSE(fs->Init((dir / "none.xml").c_str()));
    EXPECT_NE(std::string(fs->GetError()).find("none.xml(0,0)"), std::string::npos) << fs->GetError();
    EXPECT_FALSE(Init("<a><b></a>"));
    EXPECT_NE(std::string(fs->GetError()).find("Quandrix.xml(1,"), std::string::npos) << fs->GetError();
    // More than 9999 files do not fit.
    std::string many = "<s><group>";
    for (int i = 0; i < 10000; ++i)
        many += "<file path=\"f\"/>";
    EXPECT_FALSE(Init(many + "</group></s>"));
    EXPECT_NE(std::string(fs->GetError()).find("9999"), std::string::npos);
    std::string ok = "<s><group>";
    for (int i = 0; i < 9999; ++i)
        ok += "<file path=\"f\"/>";
    EXPECT_TRUE(Init(ok + "</group></s>"));
    // A path of 1024 characters or more is refused.
    EXPECT_FALSE(Init("<s><group><file path=\"" + std::string(1100, 'p') + "\"/></group></s>"));
}

TEST_F(FsTest, DiskComesFirstThenTheArchive)
{
    std::string res = dir.path() + "data/";
    WriteFile(dir / "data/both.txt", "disk");
    WriteFile(dir / "pack.dma", MakeZip({{res + "both.txt", "arch"}, {res + "only.txt", "archive only"}}));
    ASSERT_TRUE(
        Init(StartupXml(res, {{"", {{"BOTH", "both.txt"}, {"ONLY", "only.txt"}}}}, dir / "pack.dma")));
    long len = 0;
    char* b = fs->Load(1, nullptr, &len);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b, "disk");
    delete[] b;
    char* o = fs->Load(2, nullptr, &len);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o, "archive only");
    delete[] o;
    EXPECT_EQ(fs->GetArchiveError(), nullptr);
    zip::write_back = false;
    fs->Release();
    zip::write_back = true;
}

// The text Load gives for an id, "" when it gives nothing.
std::string Loaded(filesys& fs, int id)
{
    long len = 0;
    char* b = fs.Load(id, nullptr, &len);
    std::string s = b ? std::string(b, (size_t)len) : "";
    delete[] b;
    return s;
}

TEST_F(FsTest, AFolderFoundMissingIsNotLookedInAgainForArchiveMembers)
{
    std::string res = dir.path() + "data/";
    WriteFile(dir / "data/here/placeholder", "x");
    WriteFile(dir / "pack.dma", MakeZip({{res + "gone/a.txt", "arch a"}, {res + "here/b.txt", "arch b"}}));
    ASSERT_TRUE(Init(StartupXml(res, {{"", {{"A", "gone/a.txt"}, {"B", "here/b.txt"}, {"C", "gone/c.txt"}}}},
                                dir / "pack.dma")));
    EXPECT_EQ(Loaded(*fs, 1), "arch a");
    EXPECT_EQ(Loaded(*fs, 2), "arch b");
    // Files put on disk afterwards: in a folder that exists, the disk copy wins at once; in the folder
    // that was missing, the archive keeps serving its member until the table is read again.
    WriteFile(dir / "data/here/b.txt", "disk b");
    WriteFile(dir / "data/gone/a.txt", "disk a");
    WriteFile(dir / "data/gone/c.txt", "disk c");
    EXPECT_EQ(Loaded(*fs, 2), "disk b");
    EXPECT_EQ(Loaded(*fs, 1), "arch a");
    // A file the archive does not hold is always looked for on disk.
    EXPECT_EQ(Loaded(*fs, 3), "disk c");
    zip::write_back = false;
    ASSERT_TRUE(Init(StartupXml(res, {{"", {{"A", "gone/a.txt"}, {"B", "here/b.txt"}, {"C", "gone/c.txt"}}}},
                                dir / "pack.dma")));
    EXPECT_EQ(Loaded(*fs, 1), "disk a");
    fs->Release();
    zip::write_back = true;
}

TEST_F(FsTest, TwoHandlesOnOneArchiveMemberKeepTheirOwnPositions)
{
    std::string res = dir.path() + "data/";
    WriteFile(dir / "pack.dma", MakeZip({{res + "s.ogg", "0123456789"}}));
    ASSERT_TRUE(Init(StartupXml(res, {{"", {{"S", "s.ogg"}}}}, dir / "pack.dma")));
    FileHandle* a = fs->Open(1);
    FileHandle* b = fs->Open(1);
    ASSERT_NE(a->id, 0u);
    char x[4] = {0}, y[4] = {0};
    EXPECT_EQ(fs->Read(x, 3, a), 3u);
    EXPECT_EQ(fs->Read(y, 2, b), 2u);
    EXPECT_EQ(std::string(x, 3), "012");
    EXPECT_EQ(std::string(y, 2), "01");
    fs->Close(b);
    EXPECT_EQ(fs->Tell(a), 3); // closing one handle does not rewind the other
    EXPECT_EQ(fs->Read(x, 3, a), 3u);
    EXPECT_EQ(std::string(x, 3), "345");
    fs->Close(a);
    zip::write_back = false;
    fs->Release();
    zip::write_back = true;
}

TEST_F(FsTest, ArchiveProblemsAreExposedOnlyForAnExistingFile)
{
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"A", "a"}}}}, dir / "absent.dma")));
    EXPECT_EQ(fs->GetArchiveError(), nullptr);
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"A", "a"}}}})));
    EXPECT_EQ(fs->GetArchiveError(), nullptr);
    EXPECT_EQ(fs->archive, nullptr);
    WriteFile(dir / "junk.dma", std::string(100, 'j'));
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"A", "a"}}}}, dir / "junk.dma")));
    ASSERT_NE(fs->GetArchiveError(), nullptr);
    EXPECT_EQ(std::string(fs->GetArchiveError()),
              "File <" + dir.path() + "junk.dma> is an unrecognized zip.");
}

TEST_F(FsTest, NamedPipesAndFoldersAreNeverOpened)
{
    // Opening a pipe for reading would wait for a writer; it must be refused at once, as the start-up
    // file, as a data file and as the archive.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(fs->Init((dir / "pipe").c_str()));
    ASSERT_TRUE(Init(StartupXml(dir.path(), {{"", {{"P", "pipe"}, {"D", "sub"}}}}, dir / "pipe")));
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
    EXPECT_FALSE(fs->archive->IsOpen());
    long len = -1;
    EXPECT_EQ(fs->Load(1, nullptr, &len), nullptr);
    EXPECT_EQ(std::string(fs->GetError()), "File <" + dir.path() + "pipe> not found, file ID = 1.");
    EXPECT_EQ(fs->Load(2, nullptr, &len), nullptr);
    EXPECT_EQ(len, 0);
}

} // namespace
