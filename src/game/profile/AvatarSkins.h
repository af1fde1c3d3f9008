// Avatar skins and textures: element and texture labels of an avatar look, the avatar textures, and
// the installed skin styles per body part.
#pragma once

#include <cstdint>

class tex2D;

// Body parts of a look: 0 hair, 1 head, 2 hands, 3 torso, 4 face hair, 5 glasses; sexes 0 male, 1 female.
class cTexCaractersLoader
{
  public:
    // Textures per body part, the same for both sexes: hair 4, head 4, hands 4, torso 10, face hair 4,
    // glasses 1.
    static const int nNumberTexPerBodyPart[6];

    // Skin element name of a part style ("hi_m_hair1" ...) in a static buffer; null when out of range.
    static const char* CreateSkinLabel(int sex, int part, int style);
    // Texture label of a part texture ("TEX_MALE_TORSO_10" ...) in its own static buffer; null when
    // out of range or for female face hair.
    static const char* CreateTexLabel(int sex, int part, int number);

    // Loads every avatar texture through the resource cache (a missing one stays null) and makes this
    // loader the one looks are dressed from.
    void Load();
    // Frees every texture Load took.
    void UnLoad();
    // Counts the character system's skins per part and sex by name prefix.
    void ScanCharSystem();
    // A loaded texture, or null when out of range or not loaded.
    tex2D* GetTexture(int sex, int part, int number) const;
    // Installed skin styles of a part for a sex (0 when out of range).
    int GetSkinsNo(int sex, int part) const;

    int32_t skins_no[2][6] = {};    // installed skin styles [sex][part], filled by ScanCharSystem
    tex2D* textures[2][6][40] = {}; // textures [sex][part][number], filled by Load

    // The loader looks are dressed from (the game's, once it has loaded); null before that.
    static cTexCaractersLoader* active;
};
