// Avatar skins and textures: labels, skin counts, texture bounds and dressing a character.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "characters/CharSys.h"
#include "game/profile/AvatarSkins.h"
#include "game/profile/Players.h"

namespace
{

// Element bytes: a skeleton of n bones and minimal one-triangle skins.
struct Bytes
{
    std::vector<unsigned char> b;
    // Appends the bytes as they lie in memory, so numbers get the machine's own byte order and no
    // padding comes between fields. Returns the object so that calls can be chained in the order
    // of the data.
    Bytes& raw(const void* p, size_t n)
    {
        b.insert(b.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
        return *this;
    }
    // The template argument sets the width of the field, which is why callers spell it out instead
    // of leaving it to the literal's type.
    template <class T> Bytes& v(T x) { return raw(&x, sizeof x); }
    // A tag filled with spaces to 16 bytes, a 16-bit name length, then the name without a
    // terminating zero. "Skin1.00" gets eight spaces.
    Bytes& header(const std::string& tag, const std::string& name)
    {
        std::string t = tag;
        t.resize(16, ' ');
        raw(t.data(), 16);
        v<uint16_t>(static_cast<uint16_t>(name.size()));
        return raw(name.data(), name.size());
    }
    // Each bone takes 32 bytes: seven floats and two 16-bit numbers. The fixture's "skel" with two
    // bones comes to 22 bytes of header, 2 for the count and 64 for the bones, 88 in all.
    Bytes& skeleton(const std::string& name, uint16_t n)
    {
        header("Skeleton1.00", name).v<uint16_t>(n);
        for (uint16_t i = 0; i < n; ++i)
        {
            const float f[7] = {0, 0, 0, 0, 0, 0, 1};
            raw(f, sizeof f).v<uint16_t>(0).v<uint16_t>(0);
        }
        return *this;
    }
    // 83 bytes follow the header. The counts written here and the loops below belong together;
    // changing one alone would shift all that is read after it.
    Bytes& skin(const std::string& name)
    {
        header("Skin1.00", name).v<uint8_t>(0).v<uint32_t>(3).v<uint32_t>(3);
        for (int i = 0; i < 9; ++i)
            v<float>(0);
        v<uint32_t>(0).v<uint32_t>(1).v<uint32_t>(2).v<uint16_t>(0);
        for (int i = 0; i < 3; ++i)
            v<uint16_t>(1);
        for (int i = 0; i < 3; ++i)
            v<uint16_t>(0).v<float>(1);
        return *this;
    }
};

// Lets the loader read the bytes through a FILE without a file on disk. The stream is opened for
// reading only, so the const_cast leads to no write. A failed assertion leaves just this function,
// but as a fatal failure during SetUp it also keeps the test body from running.
void LoadInto(const Bytes& b)
{
    FILE* f = fmemopen(const_cast<unsigned char*>(b.b.data()), b.b.size(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(g_char_sys.LoadDataFromStream(f, b.b.size()), 0);
    std::fclose(f);
}

class AvatarSkins : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The character system is global, so elements of an earlier test would otherwise add to
        // the counts and shift the indices.
        g_char_sys.Clear();
        Bytes b;
        b.skeleton("skel", 2);
        // Names count from 1 while styles count from 0, so style 2 is "hi_m_hair3".
        for (int i = 1; i <= 5; ++i)
            b.skin("hi_m_hair" + std::to_string(i));
        b.skin("hi_m_hairnet").skin("hi_f_hair1").skin("hi_m_body_head").skin("hi_m_body_torso");
        b.skin("hi_m_glasses1").skin("hi_f_body_head");
        LoadInto(b);
    }
    void TearDown() override
    {
        g_char_sys.Clear();
        // A test may have pointed this at a loader on its own stack, which is gone by now.
        cTexCaractersLoader::active = nullptr;
    }
};

TEST_F(AvatarSkins, Labels)
{
    struct Case
    {
        int sex, part, style;
        const char* want;
    };
    // Hair and facial hair get the style plus one as a number, so 18 gives "facehair19" whether or
    // not such a skin is loaded. Head, torso and hands have a single name and ignore the style,
    // even -5. An unknown sex or part, or a negative style for glasses, gives null.
    const Case skins[] = {{0, 0, 0, "hi_m_hair1"},
                          {1, 1, 7, "hi_f_body_head"},
                          {0, 5, -1, nullptr},
                          {0, 2, -5, "hi_m_body_hands"},
                          {1, 4, 18, "hi_f_facehair19"},
                          {2, 0, 0, nullptr},
                          {0, 6, 0, nullptr},
                          {0, 3, 0, "hi_m_body_torso"}};
    for (const Case& c : skins)
    {
        const char* got = cTexCaractersLoader::CreateSkinLabel(c.sex, c.part, c.style);
        if (c.want)
            EXPECT_STREQ(got, c.want);
        else
            EXPECT_EQ(got, nullptr);
    }
    // Texture labels are numbered from 1 for the hands and torso too, unlike their skin labels. A
    // woman has no facial hair texture, although the skin label exists.
    const Case texs[] = {
        {0, 3, 9, "TEX_MALE_TORSO_10"},    {1, 4, 0, nullptr},  {1, 0, 3, "TEX_FEMALE_HAIR_4"},
        {0, 4, 0, "TEX_MALE_FACE_HAIR_1"}, {0, 5, 40, nullptr}, {0, 5, -1, nullptr},
        {1, 2, 0, "TEX_FEMALE_HANDS_1"}};
    for (const Case& c : texs)
    {
        const char* got = cTexCaractersLoader::CreateTexLabel(c.sex, c.part, c.style);
        if (c.want)
            EXPECT_STREQ(got, c.want);
        else
            EXPECT_EQ(got, nullptr);
    }
}

TEST_F(AvatarSkins, ScanCountsEveryPrefix)
{
    cTexCaractersLoader l;
    // Counts what is loaded at this moment, so it has to come after the fixture has filled the
    // character system.
    l.ScanCharSystem();
    EXPECT_EQ(l.GetSkinsNo(0, 0), 6); // five numbered styles and hi_m_hairnet
    EXPECT_EQ(l.GetSkinsNo(1, 0), 1);
    EXPECT_EQ(l.GetSkinsNo(0, 1), 1);
    EXPECT_EQ(l.GetSkinsNo(0, 2), 0);
    EXPECT_EQ(l.GetSkinsNo(0, 5), 1);
    EXPECT_EQ(l.GetSkinsNo(1, 4), 0);
}

TEST_F(AvatarSkins, TextureBounds)
{
    cTexCaractersLoader l;
    // Only an address to compare with; it is never read through, so the test needs no real
    // texture.
    tex2D* fake = reinterpret_cast<tex2D*>(&l);
    l.textures[0][3][9] = fake;
    // The slot is filled on purpose: the null expected below then comes from the limit for the
    // part and not from an empty slot.
    l.textures[0][5][1] = fake;
    EXPECT_EQ(l.GetTexture(0, 3, 9), fake);
    EXPECT_EQ(l.GetTexture(0, 5, 1), nullptr); // glasses have one texture
    EXPECT_EQ(l.GetTexture(2, 0, 0), nullptr);
    EXPECT_EQ(l.GetTexture(0, 6, 0), nullptr);
    EXPECT_EQ(l.GetTexture(0, 0, -1), nullptr);
}

TEST_F(AvatarSkins, ApplyDressesTheCharacter)
{
    cTexCaractersLoader l;
    tex2D* t_hair = reinterpret_cast<tex2D*>(&l.textures[0][0][2]);
    tex2D* t_torso = reinterpret_cast<tex2D*>(&l.textures[0][3][9]);
    l.textures[0][0][2] = t_hair;
    l.textures[0][3][9] = t_torso;
    // Apply is given just the character, so the textures reach it through this pointer.
    cTexCaractersLoader::active = &l;
    tPlayer p;
    p.SetSex(0);
    p.SetSkeleton(0);
    // The value comes first and the part second, the other way round from GetTexture.
    p.SetSkin(2, 0);
    p.SetTexture(2, 0);
    p.SetSkin(0, 3);
    p.SetTexture(9, 3);
    p.SetSkin(0, 5);
    p.SetTexture(0, 5);
    cSkCharacter c;
    p.Apply(&c);
    EXPECT_EQ(c.m_skeleton, g_char_sys.GetSkElem(E_SK_SKELETON, 0u));
    cSkin* hair = static_cast<cSkin*>(g_char_sys.GetSkElem(E_SK_SKIN, "hi_m_hair3"));
    // The slot holds the character system's own element, not a copy, so the texture checked next
    // is set on the shared skin.
    EXPECT_EQ(c.m_parts[0].skin, hair);
    EXPECT_EQ(hair->m_texture.m_handle, t_hair);
    EXPECT_EQ(static_cast<cSkin*>(c.m_parts[3].skin)->m_texture.m_handle, t_torso);
    // Glasses style 0 exists; its texture was not loaded.
    EXPECT_NE(c.m_parts[5].skin, nullptr);
    EXPECT_EQ(c.m_parts[5].skin->m_texture.m_handle, nullptr);
    // Parts without a style keep their (empty) slots.
    EXPECT_EQ(c.m_parts[2].skin, nullptr);

    // A style of -1 keeps the slot; a texture out of range keeps the skin's texture.
    tPlayer q;
    q.SetSkeleton(0);
    // The same character is dressed a second time, so what q leaves alone is still there from p.
    q.SetSkin(-1, 0);
    q.SetSkin(0, 3);
    q.SetTexture(10, 3);
    q.Apply(&c);
    EXPECT_EQ(c.m_parts[0].skin, hair);
    EXPECT_EQ(c.m_parts[3].skin->m_texture.m_handle, t_torso);
    // A skeleton index out of range unbinds.
    q.SetSkeleton(4);
    // One skeleton is loaded, so index 4 finds none, and the earlier binding is dropped rather
    // than kept as a skin would be.
    q.Apply(&c);
    EXPECT_EQ(c.m_skeleton, nullptr);
    for (auto& part : l.textures)
        for (auto& row : part)
            for (tex2D*& t : row)
                t = nullptr;
}

} // namespace
