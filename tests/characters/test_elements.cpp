// Element files and the registry: tags, replacement, deletion, directory passes, and every reader's
// refusal of bad or truncated data.
#include <gtest/gtest.h>

#include <filesystem>

#include "CharFixtures.h"
#include "engine/GuiLog.h"

using namespace chtest;

namespace
{

// Feeds hand-built byte streams and small folders of files to a cCharSys and checks what gets
// registered, which error code comes back and what state is left behind. Streams are headers (tag,
// name length, name) followed by a body whose layout depends on the kind, and several elements can
// follow each other in one stream. The registry is local to its test, and loops build a new one
// per case, so counts start from zero. Log sinks and the texture hook are shared by the whole
// process, so a test that sets one puts it back to null before its locals go away.
struct TagCase
{
    const char* tag;
    int rc;
    // For refused tags this only picks which body is appended; the registry count is not checked
    // for them.
    E_SK_ELEM kind;
};

TEST(Elements, TagRecognition)
{
    // Matching is case-sensitive, so "skin1.00" is refused. Text after the version does not
    // matter: "Skeleton1.00xxxx" fills all 16 tag bytes and still loads. A character has no tagged
    // form that the reader takes.
    const TagCase cases[] = {
        {"Skeleton1.00", 0, E_SK_SKELETON},
        {"Skeleton1.00xxxx", 0, E_SK_SKELETON},
        {"skin1.00", CHR_ERR_UNKNOWN_TAG, E_SK_SKIN},
        {"SkCharacter1.00", CHR_ERR_UNKNOWN_TAG, E_SK_CHARACTER},
        {"Skin1.00", 0, E_SK_SKIN},
        {"SkAnimation1.00", 0, E_SK_ANIMATION},
    };
    for (const TagCase& c : cases)
    {
        cCharSys sys;
        Bytes b;
        b.header(c.tag, "e");
        // Each branch writes the smallest complete body of its kind, with all counts zero, so an
        // accepted tag cannot fail later on missing bytes.
        if (c.kind == E_SK_SKELETON)
            b.u16(0);
        else if (c.kind == E_SK_ANIMATION)
            b.f32(1).u8(1).u16(0).u16(0);
        else
            b.u8(0).u32(0).u32(0).u16(0);
        EXPECT_EQ(LoadBytes(sys, b), c.rc) << c.tag;
        if (c.rc == 0)
        {
            EXPECT_EQ(sys.GetSkElemsNo(c.kind), 1u) << c.tag;
        }
    }
}

TEST(Elements, DuplicateReplacesInItsSlotAndLookupIsCaseSensitive)
{
    cCharSys sys;
    Bytes b = Animation("a", 1, 1, 2);
    // The stream holds a (1 s), b, a (2 s). The second a takes over slot 0 instead of becoming a
    // third entry, so the count stays 2 and slot 0 reports 2 s.
    b.append(Animation("b", 1, 1, 2)).append(Animation("a", 2, 1, 3));
    ASSERT_EQ(LoadBytes(sys, b), 0);
    ASSERT_EQ(sys.GetSkElemsNo(E_SK_ANIMATION), 2u);
    auto* a = static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, 0u));
    EXPECT_STREQ(a->GetName(), "a");
    EXPECT_FLOAT_EQ(a->m_duration, 2.0f);
    EXPECT_EQ(sys.GetSkElem(E_SK_ANIMATION, "A"), nullptr);
    EXPECT_EQ(sys.GetSkElem(E_SK_ANIMATION, "b"), sys.GetSkElem(E_SK_ANIMATION, 1u));
    EXPECT_EQ(sys.GetSkElem(E_SK_ANIMATION, 2u), nullptr);
}

TEST(Elements, AddDeleteAndSwapOnDelete)
{
    cCharSys sys;
    Bytes b = Skeleton("s0", 1);
    b.append(Skeleton("s1", 1)).append(Skeleton("s2", 1));
    ASSERT_EQ(LoadBytes(sys, b), 0);
    cSkElem* e0 = sys.GetSkElem(E_SK_SKELETON, 0u);
    // Adding the same pointer again is refused and leaves the count at 3, unlike loading a second
    // element of the same name, which replaces.
    EXPECT_EQ(sys.AddSkElem(e0), CHR_ERR_ALREADY);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKELETON), 3u);
    // The last element fills the hole: s0, s1, s2 becomes s2, s1. An index held across a delete
    // may therefore name another element or be out of range.
    EXPECT_EQ(sys.DeleteSkElem(E_SK_SKELETON, 0u), 0);
    EXPECT_STREQ(sys.GetSkElem(E_SK_SKELETON, 0u)->GetName(), "s2");
    EXPECT_EQ(sys.DeleteSkElem(E_SK_SKELETON, 5u), CHR_ERR_RANGE);
    EXPECT_EQ(sys.DeleteSkElem(E_SK_SKELETON, "nope"), CHR_ERR_NOT_FOUND);
    EXPECT_EQ(sys.DeleteSkElem(E_SK_SKELETON, "s1"), 0);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKELETON), 1u);
}

TEST(Elements, DeletingTellsRegisteredCharacters)
{
    cCharSys sys;
    Bytes b = Skeleton("s", 2);
    b.append(Animation("a", 1, 2, 2)).append(Skin("k", 3, 2));
    ASSERT_EQ(LoadBytes(sys, b), 0);
    auto* c = new cSkCharacter();
    // The test never deletes c itself; once added, it is left to the registry. Being registered is
    // also what lets the deletions below reach it.
    ASSERT_EQ(sys.AddSkElem(c), 0);
    auto* s = static_cast<cSkeleton*>(sys.GetSkElem(E_SK_SKELETON, 0u));
    auto* a = static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, 0u));
    auto* k = static_cast<cSkin*>(sys.GetSkElem(E_SK_SKIN, 0u));
    // The skeleton is bound before playing because PlayAnimation checks the animation's bone
    // indices against it; two tracks fit these two bones.
    c->SetSkeleton(s);
    c->PlayAnimation(a, E_PLAY_LOOP, 0, -1);
    c->m_parts[3].skin = k;
    // Skin and animation go before the skeleton. Changing the skeleton can drop the animation by
    // itself, so deleting it first would blur what cleared m_anim.
    EXPECT_EQ(sys.DeleteSkElem(k), 0);
    EXPECT_EQ(c->m_parts[3].skin, nullptr);
    EXPECT_EQ(sys.DeleteSkElem(a), 0);
    EXPECT_EQ(c->m_anim, nullptr);
    EXPECT_EQ(sys.DeleteSkElem(s), 0);
    EXPECT_EQ(c->m_skeleton, nullptr);
}

TEST(Elements, TruncatedSecondElementKeepsTheFirst)
{
    cCharSys sys;
    Bytes b = Skin("first", 3, 1);
    Bytes second = Skin("second", 3, 1);
    second.b.resize(second.b.size() - 3);
    b.append(second);
    // Elements are registered one by one as they are read; a later failure sets the return code
    // but does not roll back the earlier ones.
    EXPECT_EQ(LoadBytes(sys, b), CHR_ERR_SHORT_READ);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKIN), 1u);
    EXPECT_NE(sys.GetSkElem(E_SK_SKIN, "first"), nullptr);
}

// Every prefix of a valid element is refused with -15 and registers nothing (ASan checks the frees).
TEST(Elements, TruncationAtEveryByteIsAShortRead)
{
    const Bytes whole[] = {Skeleton("s", 3), Animation("a", 1, 2, 3), Skin("k", 6, 2)};
    for (const Bytes& w : whole)
    {
        // Starts at 1 and stops before the full size, so neither empty input nor the complete
        // element, which would load, is tried.
        for (size_t n = 1; n < w.size(); ++n)
        {
            cCharSys sys;
            Bytes b;
            b.b.assign(w.b.begin(), w.b.begin() + n);
            EXPECT_EQ(LoadBytes(sys, b), CHR_ERR_SHORT_READ) << "prefix " << n;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(sys.GetSkElemsNo(static_cast<E_SK_ELEM>(k)), 0u);
        }
    }
}

TEST(Elements, SkeletonBody)
{
    cCharSys sys;
    Bytes b;
    b.header("Skeleton1.00", "s").u16(2);
    // Bone layout: position, rotation quaternion, a u16 value, a u16 list length, then that many
    // u16 entries. Here the position is (1, 2, 3), which lands in bind.e[12] to e[14], and the
    // list is 1, 2, 3.
    b.f32(1).f32(2).f32(3).f32(0).f32(0).f32(0).f32(1).u16(0xFFFF).u16(3).u16(1).u16(2).u16(3);
    b.f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(1).u16(0).u16(0);
    // A second element right behind the first also proves that the reader consumed exactly the
    // bytes of "s"; one byte off and this header would not be recognised.
    b.append(Skeleton("empty", 0));
    ASSERT_EQ(LoadBytes(sys, b), 0);
    auto* s = static_cast<cSkeleton*>(sys.GetSkElem(E_SK_SKELETON, "s"));
    ASSERT_EQ(s->m_bones_no, 2u);
    EXPECT_EQ(s->m_bones[0].value, 0xFFFF);
    ASSERT_EQ(s->m_bones[0].list_no, 3);
    EXPECT_EQ(s->m_bones[0].list[2], 3);
    // A list length of zero leaves the pointer null, so code walking a list must go by list_no.
    EXPECT_EQ(s->m_bones[1].list, nullptr);
    EXPECT_FLOAT_EQ(s->m_bones[0].bind.e[12], 1);
    EXPECT_FLOAT_EQ(s->m_bones[0].bind.e[14], 3);
    EXPECT_EQ(static_cast<cSkeleton*>(sys.GetSkElem(E_SK_SKELETON, "empty"))->m_bones_no, 0u);
}

TEST(Elements, AnimationKeysAreRotationThenPosition)
{
    cCharSys sys;
    Bytes b;
    b.header("SkAnimation1.00", "a").f32(1).u8(7).u16(1).u16(1).u16(4);
    // Rotation (0, 0, 0, 1) comes first, then position (1, 2, 3). Read the other way round, pos.x
    // would be 0 and rot.w would be 3, so the checks below catch a swap.
    b.f32(0).f32(0).f32(0).f32(1).f32(1).f32(2).f32(3);
    b.append(Animation("none", 1, 0, 0));
    b.append(Animation("noframes", 1, 2, 0, {3, 9}));
    ASSERT_EQ(LoadBytes(sys, b), 0);
    auto* a = static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, "a"));
    EXPECT_EQ(a->m_flag, 7);
    EXPECT_EQ(a->m_max_bone_index, 4);
    const sChBone& k = a->Key(0, 0);
    EXPECT_FLOAT_EQ(k.pos.x, 1);
    EXPECT_FLOAT_EQ(k.pos.z, 3);
    EXPECT_FLOAT_EQ(k.rot.w, 1);
    auto* none = static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, "none"));
    EXPECT_EQ(none->m_tracks_no, 0);
    EXPECT_EQ(none->m_keys, nullptr);
    // Tracks without frames still have their bone indices.
    auto* nf = static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, "noframes"));
    EXPECT_EQ(nf->m_tracks_no, 2);
    EXPECT_EQ(nf->m_max_bone_index, 9);
}

TEST(Elements, SkinBody)
{
    cCharSys sys;
    ASSERT_EQ(LoadBytes(sys, Skin("k", 6, 2, "hi_m_body_torso.png")), 0);
    auto* k = static_cast<cSkin*>(sys.GetSkElem(E_SK_SKIN, "k"));
    ASSERT_EQ(k->m_vertices_no, 6u);
    EXPECT_TRUE(k->HasNormals());
    EXPECT_FALSE(k->HasColors());
    EXPECT_FLOAT_EQ(k->m_uvs[0], 0.25f);
    EXPECT_FLOAT_EQ(k->m_uvs[1], 0.5f);
    EXPECT_STREQ(k->m_texture.m_name, "hi_m_body_torso.png");
    EXPECT_EQ(k->m_texture.m_handle, nullptr);
    for (uint32_t v = 0; v < 6; ++v)
    {
        // The output positions start as a copy of the input, so they are valid before any
        // animation has run.
        EXPECT_FLOAT_EQ(k->m_out_pos[v].x, k->m_pos[v].x);
        // The four-wide copy repeats x across the lanes; the last lane is the one checked.
        EXPECT_FLOAT_EQ(k->m_pos4[0][v].v[3], k->m_pos[v].x);
    }
    EXPECT_EQ(k->m_max_link_bone, 2u);

    // Flags 0: positions straight to indices; a vertex with no links reads no link bytes.
    Bytes b;
    b.header("Skin1.00", "plain").u8(0).u32(3).u32(3);
    for (int v = 0; v < 3; ++v)
        b.f32(1).f32(2).f32(3);
    // Indices 0, 1, 2, a texture name length of 0, then link counts 0, 1, 0. Only vertex 1 has a
    // link, so the stream ends with a single bone index 0 and its weight 1. The zero length gives
    // a null texture name.
    b.u32(0).u32(1).u32(2).u16(0).u16(0).u16(1).u16(0).u16(0).f32(1);
    ASSERT_EQ(LoadBytes(sys, b), 0);
    auto* p = static_cast<cSkin*>(sys.GetSkElem(E_SK_SKIN, "plain"));
    EXPECT_FALSE(p->HasNormals());
    EXPECT_EQ(p->m_link_no[1], 1);
    EXPECT_EQ(p->m_texture.m_name, nullptr);
}

TEST(Elements, TextureNameLimit)
{
    cCharSys sys;
    // The limit is inclusive: 1024 characters load, 1025 are refused with their own code and
    // nothing is registered.
    EXPECT_EQ(LoadBytes(sys, Skin("ok", 3, 1, std::string(1024, 'x'))), 0);
    EXPECT_EQ(LoadBytes(sys, Skin("long", 3, 1, std::string(1025, 'x'))), CHR_ERR_TEXTURE_NAME);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKIN), 1u);
}

TEST(Elements, IndexPastTheVerticesIsRefused)
{
    cCharSys sys;
    Bytes b = Skin("k", 3, 1);
    // The third index sits right after positions, normals and UVs (header 16 + 2 + 1, body 9).
    const size_t at = 16 + 2 + 1 + 9 + 3 * (12 + 12 + 8) + 8;
    // Three vertices allow indices 0 to 2, so 3 is the smallest bad value. The offset comes to 19
    // + 9 + 96 + 8 = 132, where the 8 skips the first two indices.
    const uint32_t bad = 3;
    std::memcpy(&b.b[at], &bad, 4);
    EXPECT_EQ(LoadBytes(sys, b), CHR_ERR_RANGE);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKIN), 0u);
}

TEST(Elements, HugeCountsAreShortReadsNotAllocations)
{
    struct Case
    {
        const char* what;
        Bytes b;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        // The stream ends right after the counts. Positions alone would need 4294967295 * 12
        // bytes, far beyond 32 bits, so sizes have to be worked out in a wider type.
        b.header("Skin1.00", "k").u8(7).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
        cases.push_back({"skin V and I", b});
    }
    {
        Bytes b;
        // 65535 * 65535 keys overflow even a signed 32-bit int, which is what two uint16_t
        // operands promote to; widen before multiplying.
        b.header("SkAnimation1.00", "a").f32(1).u8(1).u16(0xFFFF).u16(0xFFFF);
        cases.push_back({"animation T and F", b});
    }
    {
        Bytes b;
        b.header("Skeleton1.00", "s").u16(0xFFFF);
        cases.push_back({"skeleton B", b});
    }
    {
        Bytes b;
        b.header("Skeleton1.00", "s")
            .u16(1)
            .f32(0)
            .f32(0)
            .f32(0)
            .f32(0)
            .f32(0)
            .f32(0)
            .f32(1)
            .u16(0)
            .u16(0xFFFF);
        cases.push_back({"bone list", b});
    }
    {
        // One vertex claiming 65535 links.
        Bytes b;
        // At 6 bytes per link (u16 bone, f32 weight) the claim needs 393210 bytes, and only 2
        // follow.
        b.header("Skin1.00", "k").u8(0).u32(1).u32(0).f32(0).f32(0).f32(0).u16(0).u16(0xFFFF).u16(0);
        cases.push_back({"link count", b});
    }
    for (const Case& c : cases)
    {
        cCharSys sys;
        EXPECT_EQ(LoadBytes(sys, c.b), CHR_ERR_SHORT_READ) << c.what;
    }
}

class DirLoad : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = TempDir("dir");
        // A fatal failure here keeps the test body from running, so no test writes to paths built
        // from an empty folder name.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(DirLoad, EmptyFolderLoadsNothing)
{
    cCharSys sys;
    // Finding no files counts as success, while a file asked for by name must open.
    EXPECT_EQ(sys.LoadDataFromDir(dir.c_str()), 0);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKIN), 0u);
    EXPECT_EQ(sys.LoadDataFromFile((dir + "/missing.ski").c_str()), CHR_ERR_OPEN);
}

TEST_F(DirLoad, PassesFoldersCaseAndCharacters)
{
    ASSERT_TRUE(WriteFile(dir + "/b.ske", Skeleton("second", 2)));
    ASSERT_TRUE(WriteFile(dir + "/a.ske", Skeleton("first", 2)));
    ASSERT_TRUE(WriteFile(dir + "/UPPER.SKA", Animation("anim", 1, 2, 2)));
    // Any of the first passes takes any kind.
    ASSERT_TRUE(WriteFile(dir + "/mixed.ski", Skin("skin", 3, 2).append(Animation("anim2", 1, 1, 2))));
    // A directory with a matching extension has to be skipped; trying to read it as a file would
    // spoil the 0 expected below.
    std::filesystem::create_directory(dir + "/folder.ska");
    // An empty .skc file is enough to create a character. Both come out with a null name and do
    // not replace each other, so two are counted.
    ASSERT_TRUE(WriteFile(dir + "/one.skc", Bytes()));
    ASSERT_TRUE(WriteFile(dir + "/two.skc", Bytes()));
    ASSERT_TRUE(WriteFile(dir + "/ignored.txt", Skeleton("nope", 1)));
    cCharSys sys;
    EXPECT_EQ(sys.LoadDataFromDir(dir.c_str()), 0);
    ASSERT_EQ(sys.GetSkElemsNo(E_SK_SKELETON), 2u);
    // The search returns names sorted, so a.ske is skeleton 0.
    EXPECT_STREQ(sys.GetSkElem(E_SK_SKELETON, 0u)->GetName(), "first");
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_ANIMATION), 2u);
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKIN), 1u);
    ASSERT_EQ(sys.GetSkElemsNo(E_SK_CHARACTER), 2u);
    EXPECT_EQ(sys.GetSkElem(E_SK_CHARACTER, 0u)->GetName(), nullptr);
}

TEST_F(DirLoad, LastErrorWinsAndTheLoadGoesOn)
{
    Bytes bad = Skin("k1", 3, 1);
    bad.b.resize(bad.b.size() - 1);
    ASSERT_TRUE(WriteFile(dir + "/a.ski", bad));
    ASSERT_TRUE(WriteFile(dir + "/b.ski", Skin("k2", 3, 1)));
    Bytes tag;
    tag.header("SkCharacter1.00", "c");
    ASSERT_TRUE(WriteFile(dir + "/c.ska", tag));
    std::vector<std::string> logged;
    // Static because the log hook is a plain function pointer: only a lambda without captures
    // converts to one, and such a lambda cannot reach the local vector directly.
    static std::vector<std::string>* sink;
    sink = &logged;
    cCharSys::s_log = [](const char* m) { sink->push_back(m); };
    cCharSys sys;
    // Passes run .ske, .ska, .ski: the -11 of c.ska comes first, then the -15 of a.ski.
    EXPECT_EQ(sys.LoadDataFromDir(dir.c_str()), CHR_ERR_SHORT_READ);
    // Reset before `logged` is destroyed, and also so that the second half of the test runs
    // without a sink. The checks since the hook was set are non-fatal, so this line is reached
    // even when they fail.
    cCharSys::s_log = nullptr;
    EXPECT_EQ(sys.GetSkElemsNo(E_SK_SKIN), 1u);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("c.ska"), std::string::npos);
    EXPECT_NE(logged[1].find("-15"), std::string::npos);

    // Without a sink of its own the message goes to the engine's log (the game's log file).
    static std::vector<std::string>* engine;
    std::vector<std::string> engine_logged;
    engine = &engine_logged;
    SetEngineLogSink([](const char* m) { engine->push_back(m); });
    cCharSys quiet;
    EXPECT_EQ(quiet.LoadDataFromDir(dir.c_str()), CHR_ERR_SHORT_READ);
    SetEngineLogSink(nullptr);
    ASSERT_EQ(engine_logged.size(), 2u);
    EXPECT_NE(engine_logged[1].find("a.ski"), std::string::npos);
}

TEST(Elements, SaveWritesTheHeaderOnly)
{
    const std::string dir = TempDir("save");
    cSkeleton s;
    s.SetName("abc");
    ASSERT_EQ(s.Save((dir + "/s.ske").c_str()), 0);
    // 16 tag bytes, a 2-byte name length and the 3 characters of "abc" make 21; no bone count
    // follows. A character writes an empty file, the same form the folder load accepts.
    EXPECT_EQ(std::filesystem::file_size(dir + "/s.ske"), 16u + 2u + 3u);
    cSkCharacter c;
    ASSERT_EQ(c.Save((dir + "/c.skc").c_str()), 0);
    EXPECT_EQ(std::filesystem::file_size(dir + "/c.skc"), 0u);
    // Save does not create missing folders; it returns an error instead.
    EXPECT_EQ(s.Save((dir + "/no/such/dir/x").c_str()), CHR_ERR_CREATE);
    std::filesystem::remove_all(dir);
}

TEST(Elements, BaseTextureHookAndNamesWithoutADot)
{
    cTextureInterface hook;
    g_texture_interface = &hook;
    cCharSys sys;
    EXPECT_EQ(LoadBytes(sys, Skin("k", 3, 1, "noextension")), 0);
    EXPECT_EQ(LoadBytes(sys, Skin("k2", 3, 1, "name.png")), 0);
    EXPECT_STREQ(static_cast<cSkin*>(sys.GetSkElem(E_SK_SKIN, "k2"))->m_texture.m_name, "name.png");
    // The registry is emptied while the hook is still installed, and the global is cleared before
    // `hook` leaves scope, so later tests do not see a dangling pointer. Keep the checks above
    // non-fatal: an early return would skip both steps.
    sys.Clear();
    g_texture_interface = nullptr;
}

} // namespace
