// The data tools' output read back by the engine: packed archives, baked fonts, generated textures,
// and the start-up file check.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/Archive.h"
#include "engine/FileSys.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "res_fixtures.h"
#include "Unbuilt.h"

using namespace resfix;

namespace
{

// Path of a built tool, empty when it was not built.
std::string Tool(const char* name)
{
    // QX_TOOLS_DIR is set by the build. Existence is the only test made here, so the caller learns
    // that a tool will not run only from the exit status of Shell.
    std::string p = std::string(QX_TOOLS_DIR) + "/" + name;
    struct stat st;
    return stat(p.c_str(), &st) == 0 ? p : "";
}

// Runs a command quietly; its exit status.
int Shell(const std::string& cmd)
{
    // The redirection is added after the caller's text, so cmd has to be one command: in a
    // sequence only the last part would be silenced.
    int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
    // A shell that did not exit normally gives -1, a value WEXITSTATUS cannot return since it
    // yields 0 to 255, so it is not mistaken for success or for an expected failure of 1.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// googletest builds a new object for each test, so every test starts with an empty folder of its
// own. TearDown runs before the members are destroyed, which lets the global managers let go of
// their files while the folder still exists. It also runs after a skipped or aborted test, so the
// three Release calls have to cope with managers that were not initialised or were released
// already.
struct ToolTest : ::testing::Test
{
    TempDir dir;
    void TearDown() override
    {
        // Reverse of the order in which the tests bring them up: FILESYS, then RES, then TXT.
        TXT.Release();
        RES.Release();
        FILESYS.Release();
    }
};

// Packs twice, first with a relative res_path and --root to look at the raw bytes, then with the
// absolute path the engine will look up. The loose files are then moved away, so whatever loads
// afterwards can only have come from the archive.
TEST_F(ToolTest, PackedArchiveServesEveryFileOfTheStartupFile)
{
    std::string packer = Tool("qx_packer");
    if (packer.empty()) QX_SKIP_UNBUILT("qx_packer not built");
    WriteFile(dir / "src/data/ui/gui.xml", "<gui/>");
    WriteFile(dir / "src/data/ui/Text.xml", "<text name=\"A\" value=\"b\"/>");
    // Path parts are joined as res_path + group path + file path: "data/" + "ui/" + "gui.xml" is
    // found on disk below the --root folder as src/data/ui/gui.xml.
    std::string xml = StartupXml("data/", {{"ui/", {{"GUI", "gui.xml"}, {"TEXT", "Text.xml"}}}});
    WriteFile(dir / "src/Quandrix.xml", xml);
    ASSERT_EQ(Shell(packer + " pack --startup " + (dir / "src/Quandrix.xml") + " --root " + (dir / "src") +
                    " --out " + (dir / "data.dma")),
              0);
    // A zip end record without an archive comment is the last 22 bytes of the file, and its first
    // four are the signature. The size check keeps size() - 22 from wrapping on a short or
    // unreadable file.
    std::string bytes = ReadFile(dir / "data.dma");
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(bytes.substr(bytes.size() - 22, 4), "DM.A"); // marked at pack time
    // Member names are the start-up paths: pack with the absolute res_path the run uses.
    WriteFile(dir / "src/Quandrix.xml",
              StartupXml(dir / "src/data/", {{"ui/", {{"GUI", "gui.xml"}, {"TEXT", "Text.xml"}}}}));
    ASSERT_EQ(
        Shell(packer + " pack --startup " + (dir / "src/Quandrix.xml") + " --out " + (dir / "data.dma")), 0);
    // The run uses its own start-up file, which differs from the packed one only in naming the
    // archive as dat_path. Its res_path has to be spelled exactly as at pack time, because the
    // member names were made from it.
    WriteFile(dir / "Quandrix.xml",
              StartupXml(dir / "src/data/", {{"ui/", {{"GUI", "gui.xml"}, {"TEXT", "Text.xml"}}}},
                         dir / "data.dma"));
    std::string before = ReadFile(dir / "data.dma");
    // With the source folder renamed, no file exists under res_path any more, so a fallback to
    // loose files would fail the loads below.
    ASSERT_EQ(std::rename((dir / "src/data").c_str(), (dir / "moved").c_str()), 0);
    ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
    ASSERT_NE(FILESYS.archive, nullptr);
    ASSERT_TRUE(FILESYS.archive->IsOpen()) << FILESYS.archive->GetError();
    long len = 0;
    // The caller owns the returned buffer and frees it with delete[]. Comparing it as a C string
    // also checks that the text is followed by a zero byte.
    char* gui = FILESYS.Load((int)FILESYS.GetFileId("GUI"), nullptr, &len);
    ASSERT_NE(gui, nullptr) << FILESYS.GetError();
    EXPECT_STREQ(gui, "<gui/>");
    delete[] gui;
    RES.Init();
    EXPECT_TRUE(TXT.Load()) << TXT.GetError();
    EXPECT_NE(TXT.FindText("A"), nullptr);
    // Released here and not left to TearDown, because closing the archive is the moment a mark
    // would be written; the comparison has to come after it.
    FILESYS.Release();
    EXPECT_EQ(ReadFile(dir / "data.dma"), before); // a marked archive is never rewritten
    // Empty files are refused.
    WriteFile(dir / "empty", "");
    // Members can also be given singly as name=file, without a start-up file.
    EXPECT_NE(Shell(packer + " pack --out " + (dir / "x.dma") + " data/empty=" + (dir / "empty")), 0);
    EXPECT_EQ(Shell(packer + " list " + (dir / "data.dma")), 0);
}

// Little-endian fields of a byte string.
unsigned Le16(const std::string& b, size_t at)
{
    // The casts stop bytes from 0x80 up from being sign-extended. The shift binds tighter than the
    // |, so the second byte lands in bits 8 to 15. The caller must make sure that at + 1 lies
    // inside the string.
    return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8;
}
unsigned Le32(const std::string& b, size_t at)
{
    // Le16 returns unsigned, so a high half with its top bit set can be shifted by 16 without
    // signed overflow.
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

// Walks the central directory by hand, following each record to its local header and its data, and
// then has Python and the engine read the same file. The three views together show that the
// padding which aligns the data keeps the zip structure valid.
TEST_F(ToolTest, PackedMembersStartAlignedAndTheArchiveStaysAPlainZip)
{
    std::string packer = Tool("qx_packer");
    if (packer.empty()) GTEST_SKIP() << "qx_packer not built";
    // Names of every length from 1 to 80 give every distance to the next boundary.
    std::string args;
    // Kept in command line order; the directory walk compares record i with members[i], so the
    // packer must keep that order too.
    std::vector<std::pair<std::string, std::string>> members;
    for (int n = 1; n <= 80; ++n)
    {
        // The letters repeat after 26 names but the lengths differ, so the names stay unique: n =
        // 1 gives "d/b" and n = 27 gives "d/" with 27 letters b. The body lengths vary as well (n
        // = 1 adds 37 x, n = 3 adds 111 % 101 = 10), so the starting offsets follow no regular
        // step.
        std::string name = "d/" + std::string((size_t)n, (char)('a' + n % 26));
        std::string body = "member " + std::to_string(n) + std::string((size_t)(n * 37 % 101), 'x');
        WriteFile(dir / ("f" + std::to_string(n)), body);
        members.emplace_back(name, body);
        args += " " + name + "=" + (dir / ("f" + std::to_string(n)));
    }
    // --standard keeps the ordinary zip end signature, which the walk below and the Python reader
    // both need.
    ASSERT_EQ(Shell(packer + " pack --standard --out " + (dir / "a.zip") + args), 0);
    const std::string z = ReadFile(dir / "a.zip");
    ASSERT_GE(z.size(), 22u);
    // Valid because no archive comment follows the end record; the signature check on the next
    // line would fail otherwise.
    const size_t end = z.size() - 22;
    ASSERT_EQ(Le32(z, end), 0x06054B50u);
    ASSERT_EQ(Le16(z, end + 10), members.size());
    // From here on, at is the offset of the current central record, starting at the directory
    // offset stored in the end record.
    size_t at = Le32(z, end + 16);
    for (size_t i = 0; i < members.size(); ++i)
    {
        ASSERT_EQ(Le32(z, at), 0x02014B50u) << i;
        // Lengths of the name, the extra field and the comment. All three are needed to step to
        // the next record, since each of these parts varies in size.
        const unsigned n = Le16(z, at + 28), m = Le16(z, at + 30), k = Le16(z, at + 32);
        const size_t local = Le32(z, at + 42);
        ASSERT_EQ(Le32(z, local), 0x04034B50u) << i;
        // The local header carries the same name and extra field lengths as the central record.
        EXPECT_EQ(Le16(z, local + 26), n) << i;
        EXPECT_EQ(Le16(z, local + 28), m) << i;
        // Data follows the 30 fixed bytes, the name and the extra field. With a local header at 0
        // and the name "d/b", 30 + 3 = 33, so 31 bytes of extra field bring the data to 64.
        const size_t data = local + 30 + n + m;
        EXPECT_EQ(data % 64, 0u) << members[i].first;
        // Each extra field is a whole record: id, length, then that many bytes.
        for (size_t e = local + 30 + n; e < data;)
        {
            ASSERT_LE(e + 4, data) << i;
            e += 4 + Le16(z, e + 2);
            EXPECT_LE(e, data) << i;
        }
        EXPECT_EQ(z.substr(data, members[i].second.size()), members[i].second) << i;
        at += 46 + n + m + k;
    }
    // Another zip reader checks every member's CRC through the padded headers.
    EXPECT_EQ(Shell("python3 -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                    "sys.exit(z.testzip() is not None or len(z.namelist()) != 80)\" " +
                    (dir / "a.zip")),
              0);
    // And the engine serves each of them.
    std::string xml = "<s dat_path=\"" + (dir / "a.zip") + "\"><group>";
    // The label and the path are both the member name and no res_path is given, so the looked-up
    // path equals the name in the archive.
    for (const auto& mb : members)
        xml += "<file label=\"" + mb.first + "\" path=\"" + mb.first + "\"/>";
    ASSERT_TRUE(FILESYS.InitFromText((xml + "</group></s>").c_str(), "t.xml"));
    // write_back is a static member shared by every archive in the process. It is off so that this
    // standard archive is not marked when closed, and goes back on only after Release, which is
    // when the mark would be written.
    zip::write_back = false;
    for (const auto& mb : members)
    {
        long len = 0;
        char* b = FILESYS.Load((int)FILESYS.GetFileId(mb.first.c_str()), nullptr, &len);
        ASSERT_NE(b, nullptr) << mb.first;
        EXPECT_EQ(std::string(b, (size_t)len), mb.second);
        delete[] b;
    }
    FILESYS.Release();
    zip::write_back = true;
}

// Each case rewrites the same start-up file and compares the checker's exit status: 0 for a good
// file, 1 for a problem.
TEST_F(ToolTest, StartupCheckFindsProblems)
{
    std::string check = Tool("qx_startupcheck");
    if (check.empty()) QX_SKIP_UNBUILT("qx_startupcheck not built");
    WriteFile(dir / "data/a.txt", "a");
    // Two files whose names differ only in case, so this needs a case-sensitive file system. The
    // "good" case lists just b.txt and passes, so a clash comes from the listed paths and not from
    // what lies in the folder.
    WriteFile(dir / "data/B.txt", "b");
    WriteFile(dir / "data/b.txt", "b");
    struct Case
    {
        const char* what;
        std::vector<StartFile> files;
        int rc;
    };
    // In the "folder" case an empty file path leaves only the res_path "data/", which exists but
    // is a folder.
    std::vector<Case> cases = {
        {"good", {{"A", "a.txt"}, {"B", "b.txt"}}, 0},
        {"duplicate label", {{"A", "a.txt"}, {"A", "b.txt"}}, 1},
        {"missing file", {{"A", "a.txt"}, {"C", "c.txt"}}, 1},
        {"folder", {{"A", "a.txt"}, {"D", ""}}, 1},
        {"case clash", {{"A", "b.txt"}, {"B", "B.txt"}}, 1},
        {"backslash", {{"A", "..\\a.txt"}}, 1},
    };
    // The table's limits: 9999 files fit, 10000 do not; a path of 1024 characters does not.
    std::vector<StartFile> most, many;
    // The first 9999 entries go to most and the last one to many; putting most in front then gives
    // many all 10000 in label order. They share a.txt, so several labels may name one file.
    for (int i = 0; i < 10000; ++i)
        (i < 9999 ? most : many).push_back({"L" + std::to_string(i), "a.txt"});
    many.insert(many.begin(), most.begin(), most.end());
    cases.push_back({"9999 files", most, 0});
    cases.push_back({"10000 files", many, 1});
    cases.push_back({"long path", {{"A", std::string(1100, 'p')}}, 1});
    for (const Case& c : cases)
    {
        // No --root is passed, so the relative "data/" has to be found beside the start-up file.
        WriteFile(dir / "Quandrix.xml", StartupXml("data/", {{"", c.files}}));
        EXPECT_EQ(Shell(check + " " + (dir / "Quandrix.xml")), c.rc) << c.what;
    }
    WriteFile(dir / "Quandrix.xml", StartupXml("data/", {{"", {{"A", "a.txt"}}}}));
    // The same file passes without the option; it fails only because no entry has the label GUI.
    EXPECT_EQ(Shell(check + " " + (dir / "Quandrix.xml") + " --require GUI"), 1);
    // An absolute res_path names the files where they are, whatever the root.
    WriteFile(dir / "Quandrix.xml", StartupXml(dir / "data/", {{"", {{"A", "a.txt"}}}}));
    EXPECT_EQ(Shell(check + " " + (dir / "Quandrix.xml") + " --root /nonexistent"), 0);
    // The stamp the data build waits for is written, or the check fails.
    EXPECT_EQ(Shell(check + " " + (dir / "Quandrix.xml") + " --stamp " + (dir / "stamp")), 0);
    EXPECT_EQ(ReadFile(dir / "stamp"), "1 files\n");
    // The checker does not create the missing folders on the way to the stamp.
    EXPECT_EQ(Shell(check + " " + (dir / "Quandrix.xml") + " --stamp " + (dir / "no/such/stamp")), 1);
}

// Bakes a font, joins its XML element to a text that uses it, and loads both through the engine to
// compare the metrics with the command line options.
TEST_F(ToolTest, BakedFontLoadsWithItsWidths)
{
    std::string bake = Tool("qx_fontbake");
    if (bake.empty()) QX_SKIP_UNBUILT("qx_fontbake not built");
    ASSERT_EQ(Shell(bake +
                    " --name IMPACT_WH_12_DK_BLUE --texture FONT_TEX --face condensed-bold --height 20"
                    " --color 1A2A6C --outline 1 --outline-color FFFFFF --png " +
                    (dir / "font.png") + " --xml " + (dir / "font.xml")),
              0);
    std::string element = ReadFile(dir / "font.xml");
    // 233 is 0xE9, the Latin-1 code of the accented e used in the text below.
    ASSERT_NE(element.find("&#233;"), std::string::npos);
    // The baked file is a fragment that can stand next to other elements. The space after \xe9
    // matters: a hex escape takes in every hex digit that follows.
    WriteFile(dir / "text.xml", element + "<text name=\"HELLO\" value=\"Caf\xe9 !\"/>\n");
    // The label FONT_TEX has to match the --texture option, as the font finds its image by that
    // name.
    WriteFile(dir / "Quandrix.xml",
              StartupXml(dir.path(), {{"", {{"FONT_TEX", "font.png"}, {"TEXT", "text.xml"}}}}));
    ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
    RES.Init();
    ASSERT_TRUE(TXT.Load()) << TXT.GetError();
    ::font* f = TXT.FindFont("IMPACT_WH_12_DK_BLUE");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->texture, nullptr);
    EXPECT_EQ(f->texture->image_height, 20u);
    EXPECT_LE(f->texture->width, 4096u);
    for (int c = 32; c < 256; ++c)
    {
        // Skips the delete character and the control codes 128 to 159, which have no glyph in
        // Latin-1. That leaves 191 of the 224 codes to check.
        if (c >= 127 && c < 160) continue;
        EXPECT_NE(f->glyphs[c], nullptr) << c;
        EXPECT_GT(f->widths[c], 0.0f) << c;
    }
    EXPECT_LT(f->distance, 0.0f); // the margins are taken back between glyphs
    // The size follows from the --height option: 20 / 384 is about 0.052.
    EXPECT_NEAR(f->size, 20.0f / 384.0f, 1e-6);
    // Wider letters measure wider.
    EXPECT_GT(TXT.LineLength("WWW", f), TXT.LineLength("iii", f));
    EXPECT_GT(TXT.LineLength(TXT.FindText("HELLO"), f), 0.0f);
}

TEST_F(ToolTest, GeneratedTexturesAreTakenByTheEngine)
{
    std::string tex = Tool("qx_texkit");
    if (tex.empty()) QX_SKIP_UNBUILT("qx_texkit not built");
    // The script is in double quotes, so the shell passes its semicolons on to the tool. The panel
    // starts 2 pixels in from the edges, which leaves the corners clear for the alpha check below.
    ASSERT_EQ(Shell(tex + " make " + (dir / "panel.png") +
                    " -e \"size 128 64; clear; panel 2 2 124 60 12 203060FF stroke FFFFFFFF 2; glow 64 32 30 "
                    "FFFFFF80\""),
              0);
    ASSERT_EQ(Shell(tex + " make " + (dir / "back.png") +
                    " -e \"size 64 64; format rgb; gradient v 000000 3050A0\""),
              0);
    EXPECT_NE(Shell(tex + " make " + (dir / "odd.png") + " -e \"size 100 64\""), 0); // not a power of two
    // A grey image the engine refuses as a texture; loading both it and its converted copy shows
    // that the conversion is what makes it usable.
    WriteFile(dir / "grey.png", MakePng(8, 8, 0));
    ASSERT_EQ(Shell(tex + " convert " + (dir / "grey.png") + " " + (dir / "grey_rgba.png")), 0);
    WriteFile(dir / "Quandrix.xml", StartupXml(dir.path(), {{"",
                                                             {{"PANEL", "panel.png"},
                                                              {"BACK", "back.png"},
                                                              {"GREY", "grey.png"},
                                                              {"GREY_RGBA", "grey_rgba.png"}}}}));
    ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
    RES.Init();
    tex2D* p = RES.ReadPNG("PANEL");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bpp, 4u);
    EXPECT_EQ(p->pixels[3], 0); // a transparent corner
    // Row 32, column 64 of the 128 x 64 image at 4 bytes a pixel: (32 * 128 + 64) * 4 = 16640.
    // Byte 3 of a pixel is its alpha.
    const unsigned char* mid = p->pixels + (32 * 128 + 64) * 4;
    EXPECT_EQ(mid[3], 255);
    RES.Free(p);
    tex2D* b = RES.ReadPNG("BACK");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bpp, 3u);
    RES.Free(b);
    EXPECT_EQ(RES.Load("GREY", RES_TEXTURE), nullptr);
    resnode* g = RES.Load("GREY_RGBA", RES_TEXTURE);
    EXPECT_NE(g, nullptr);
    RES.Free(g);
}

} // namespace
