// Avatar skins and textures, and dressing a character with a look.
#include "game/profile/AvatarSkins.h"

#include <cstdio>
#include <cstring>

#include "characters/CharSys.h"
#include "engine/Res.h"
#include "game/profile/Players.h"

// Turns a player's look, stored as small numbers for sex, part, style and texture, into skins and
// textures on a character. Load fills a table of textures by generated label and publishes the
// loader as active; tPlayer::Apply finds skins by name and takes their textures from that active
// loader. ScanCharSystem counts the skins present for each sex and part. Part numbers 0 to 5 index
// the word tables, the texture counts and the character's parts alike, so their order must stay
// the same everywhere.
const int cTexCaractersLoader::nNumberTexPerBodyPart[6] = {4, 4, 4, 10, 4, 1};
cTexCaractersLoader* cTexCaractersLoader::active = nullptr;

namespace
{

// Part words of the skin element names.
const char* const kSkinWord[6] = {"hair", "body_head", "body_hands", "body_torso", "facehair", "glasses"};
// Part words of the texture labels.
const char* const kTexWord[6] = {"HAIR_", "HEAD_", "HANDS_", "TORSO_", "FACE_HAIR_", "GLASSES_"};

// Whether a part carries a style number in its skin name.
bool Numbered(int part)
{
    return part == 0 || part == 4 || part == 5;
}

} // namespace

// Styles count from 0 but names from 1: sex 1, part 0, style 2 gives "hi_f_hair3". Parts without a
// number ignore the style, so sex 0, part 3 gives "hi_m_body_torso". The result lies in a static
// buffer that the next call overwrites.
const char* cTexCaractersLoader::CreateSkinLabel(int sex, int part, int style)
{
    static char buf[256];
    if (sex < 0 || sex > 1 || part < 0 || part > 5) return nullptr;
    if (Numbered(part))
    {
        if (style < 0) return nullptr;
        std::snprintf(buf, sizeof buf, "%s%s%d", sex ? "hi_f_" : "hi_m_", kSkinWord[part], style + 1);
    }
    else
    {
        std::snprintf(buf, sizeof buf, "%s%s", sex ? "hi_f_" : "hi_m_", kSkinWord[part]);
    }
    return buf;
}

const char* cTexCaractersLoader::CreateTexLabel(int sex, int part, int number)
{
    static char buf[256];
    if (sex < 0 || sex > 1 || part < 0 || part > 5 || number < 0 || number > 39) return nullptr;
    // There are no female face hair textures, so Load leaves those slots null.
    if (sex == 1 && part == 4) return nullptr;
    std::snprintf(buf, sizeof buf, "TEX_%s%s%d", sex ? "FEMALE_" : "MALE_", kTexWord[part], number + 1);
    return buf;
}

void cTexCaractersLoader::Load()
{
    for (int sex = 0; sex < 2; ++sex)
        for (int part = 0; part < 6; ++part)
            for (int n = 0; n < 40; ++n)
            {
                // Cleared first, so that slots beyond the part's count hold null and UnLoad can
                // walk the whole table. A filled table should go through UnLoad before another
                // Load, as old pointers are overwritten without being freed.
                textures[sex][part][n] = nullptr;
                if (n >= nNumberTexPerBodyPart[part]) continue;
                const char* label = CreateTexLabel(sex, part, n);
                if (label) textures[sex][part][n] = static_cast<tex2D*>(RES.Load(label, RES_TEXTURE));
            }
    active = this;
}

void cTexCaractersLoader::UnLoad()
{
    for (auto& sex : textures)
        for (auto& part : sex)
            for (tex2D*& t : part)
            {
                if (t) RES.Free(t);
                t = nullptr;
            }
    // Another loader that became active in the meantime stays in place.
    if (active == this) active = nullptr;
}

void cTexCaractersLoader::ScanCharSystem()
{
    std::memset(skins_no, 0, sizeof skins_no);
    char prefix[2][6][64];
    for (int sex = 0; sex < 2; ++sex)
        for (int part = 0; part < 6; ++part)
            std::snprintf(prefix[sex][part], sizeof prefix[sex][part], "%s%s", sex ? "hi_f_" : "hi_m_",
                          kSkinWord[part]);
    const uint32_t n = g_char_sys.GetSkElemsNo(E_SK_SKIN);
    for (uint32_t i = 0; i < n; ++i)
    {
        const char* name = g_char_sys.GetSkElem(E_SK_SKIN, i)->GetName();
        if (!name) continue;
        for (int part = 0; part < 6; ++part)
            for (int sex = 0; sex < 2; ++sex)
                if (std::strncmp(name, prefix[sex][part], std::strlen(prefix[sex][part])) == 0)
                    skins_no[sex][part]++;
    }
}

tex2D* cTexCaractersLoader::GetTexture(int sex, int part, int number) const
{
    // The part's own count is the tighter limit: torso accepts 0 to 9, glasses just 0.
    if (sex < 0 || sex > 1 || part < 0 || part > 5 || number < 0 || number > 39 ||
        number >= nNumberTexPerBodyPart[part])
        return nullptr;
    return textures[sex][part][number];
}

int cTexCaractersLoader::GetSkinsNo(int sex, int part) const
{
    if (sex < 0 || sex > 1 || part < 0 || part > 5) return 0;
    return skins_no[sex][part];
}

void tPlayer::Apply(cSkCharacter* character)
{
    if (!character) return;
    // A negative skeleton number clears the character's skeleton.
    cSkElem* sk =
        skeleton >= 0 ? g_char_sys.GetSkElem(E_SK_SKELETON, static_cast<unsigned>(skeleton)) : nullptr;
    character->SetSkeleton(static_cast<cSkeleton*>(sk));
    const cTexCaractersLoader* loader = cTexCaractersLoader::active;
    for (int p = 0; p < 6; ++p)
    {
        // A number outside 0 to 19 leaves the skin the character already wears on this part.
        if (skin[p] >= 0 && skin[p] <= 19)
        {
            const char* label = cTexCaractersLoader::CreateSkinLabel(sex, p, skin[p]);
            character->m_parts[p].skin =
                label ? static_cast<cSkin*>(g_char_sys.GetSkElem(E_SK_SKIN, label)) : nullptr;
        }
        cSkin* s = character->m_parts[p].skin;
        // The texture is set on the shared skin, so each avatar is dressed right before it is drawn.
        if (s && texture[p] >= 0 && texture[p] < cTexCaractersLoader::nNumberTexPerBodyPart[p])
            s->m_texture.m_handle = loader ? loader->GetTexture(sex, p, texture[p]) : nullptr;
    }
}
