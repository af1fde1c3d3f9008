// The avatar editor's triggers: every change goes to the shown temporary look, never to the profile,
// until the editor finishes.
#include "game/ui/screens/menu/AvatarEditor.h"
#include "game/ui/TriggerTable.h"

#include <cstdlib>
#include <cstring>

#include "engine/GUI.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/core/GameLog.h"
#include "game/profile/AvatarSkins.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "sound/Audio.h"

int g_nLastHairStep = 0;
int g_nLastClothStep = 0;
int g_nLastFaceHairStep = 0;

namespace
{
// The editor's slots.
namespace editor = slot::CREATE_EDIT_PROFILE;
// Clothing textures (the torso's).
constexpr int kClothSteps = 10;

// The sex ChangeGender last chose, -1 while none.
int g_shown_sex = -1;

// The avatar editor's triggers under their registered names.
const tTriggerEntry kEditorTriggers[] = {
    {"InitCreateEditProfile", InitCreateEditProfile},
    {"ChangeGender", ChangeGender},
    {"ChangeSkinColor", ChangeSkinColor},
    {"ChangeHairColor", ChangeHairColor},
    {"ChangeEyeColor", ChangeEyeColor},
    {"ChangeHairStyle", ChangeHairStyle},
    {"ChangeClothingStyle", ChangeClothingStyle},
    {"ChangeFaceHair", ChangeFaceHair},
    {"ToggleGlasses", ToggleGlasses},
    {"PressRandomizePlayer", PressRandomizePlayer},
    {"CancelCreateEditPlayer", CancelCreateEditPlayer},
    {"FinishCreateEditPlayer", FinishCreateEditPlayer},
};

// The editor's avatar, or null.
ctrl_animation* Avatar()
{
    return SlotAs<ctrl_animation>(CREATE_EDIT_PROFILE, editor::AVATAR);
}

// Selects a radio button of a slot (nothing when the slot holds none).
void SelectRadio(unsigned slot)
{
    if (ctrl_radiobut* r = SlotAs<ctrl_radiobut>(CREATE_EDIT_PROFILE, slot)) r->Select(true);
}

// Puts a slider of a slot at a position (nothing when the slot holds none).
void SetSlider(unsigned slot, float v)
{
    if (ctrl_track* s = SlotAs<ctrl_track>(CREATE_EDIT_PROFILE, slot)) s->SetValue(v);
}

// The position of a slider of a slot (0 when the slot holds none).
float SliderValue(unsigned slot)
{
    ctrl_track* s = SlotAs<ctrl_track>(CREATE_EDIT_PROFILE, slot);
    return s ? s->value : 0.0f;
}

// Installed skins of a part for a sex.
int Skins(int sex, int part)
{
    return GAME.tex_loader.GetSkinsNo(sex, part);
}

// A draw of the C-library generator modulo n (n below 1 counts as 1, so that nothing divides by 0).
int Draw(int n)
{
    return rand() % (n > 0 ? n : 1);
}

// The whole number of a trigger parameter (null: 0).
int IntParameter(const char* p)
{
    return p ? (int)strtol(p, nullptr, 10) : 0;
}

// Slider step for the sound: the integer part of N x v. Plays the up or down sound against the
// remembered step and remembers the new one.
void SliderSound(int steps, float v, int* last)
{
    int step = (int)((float)steps * v);
    if (step > *last)
        AUDIO.PlaySoundA("UI_MENU_SLD_UP", GAME.settings.Get(0), 0);
    else if (step < *last)
        AUDIO.PlaySoundA("UI_MENU_SLD_DOWN", GAME.settings.Get(0), 0);
    *last = step;
}

// Value step of a slider: the integer part of 0.99 x v x N (v = 1 gives the last step).
int ValueStep(int steps, float v)
{
    return (int)(0.99f * v * (float)steps);
}

// Selects the radio of a value in a run of radios; a value outside the run (profile data from an
// older or damaged file) selects the run's first radio, so that the group always shows a choice.
void SelectRadioOfRun(unsigned first, unsigned count, int value)
{
    SelectRadio(first + (value >= 0 && value < (int)count ? (unsigned)value : 0u));
}

// Carries a computer player's parameters from one temporary to the other, so that switching the
// gender keeps them (a human's temporaries have none).
void CarryComputerParameters(const tQuandrixPlayer* from, tQuandrixPlayer* to)
{
    if (!from || !to || from == to || !from->ai || !to->ai) return;
    for (int i = 0; i < AI_PARAMETERS; ++i)
        to->ai->SetParameter(i, from->ai->GetParameter(i));
}

// The computer-player parameters button is there only while a computer player is edited.
void RefreshAIParamsButton(const tQuandrixPlayer* shown)
{
    ShowSlot(CREATE_EDIT_PROFILE, editor::AI_PARAMS, shown && shown->ai);
}

// Shows a look on the editor's avatar.
void ShowOnAvatar(tQuandrixPlayer* p)
{
    if (ctrl_animation* a = Avatar()) a->SetPlayer(p);
}
} // namespace

void LoadAvatarEditorTriggers()
{
    AddTriggerTable(kEditorTriggers);
}

unsigned AvatarEditorTriggerCount()
{
    return sizeof kEditorTriggers / sizeof kEditorTriggers[0];
}

void SetEditorShownSex(int sex)
{
    g_shown_sex = (sex == 0 || sex == 1) ? sex : -1;
}

tQuandrixPlayer* EditorShownPlayer()
{
    tPlayersInfo& info = GAME.players;
    if (!info.temp[0] && !info.temp[1]) return nullptr;
    if (g_shown_sex == 0 || g_shown_sex == 1)
        if (tQuandrixPlayer* t = info.temp[g_shown_sex]) return t;
    if (ctrl_animation* a = Avatar())
        if (a->player && (a->player == info.temp[0] || a->player == info.temp[1])) return a->player;
    if (info.edited && info.edited->GetSex() == 1 && info.temp[1]) return info.temp[1];
    return info.temp[0] ? info.temp[0] : info.temp[1];
}

void RandomizePlayer(tQuandrixPlayer* look)
{
    if (!look) return;
    int sex = look->GetSex();
    int hair_skins = Skins(sex, BODY_HAIR);
    int glasses_skins = Skins(sex, BODY_GLASSES);
    // The draws stay in their order whether or not there are hair skins to draw from.
    int hair = Draw(hair_skins);
    int hair_colour = Draw(4);
    int cloth = Draw(kClothSteps);
    int skin_colour = Draw(4);
    int glasses_texture = Draw(1);
    int glasses = Draw(glasses_skins + 1);
    // Without hair skins for this sex there is nothing to choose: the current hair stays.
    if (hair_skins > 0) look->SetSkin(hair, BODY_HAIR);
    look->SetTexture(hair_colour, BODY_HAIR);
    look->SetTexture(cloth, BODY_TORSO);
    look->SetTexture(skin_colour, BODY_HEAD);
    look->SetTexture(skin_colour, BODY_HANDS);
    look->SetTexture(glasses_texture, BODY_GLASSES);
    look->SetSkin(glasses, BODY_GLASSES);
    if (sex == 0)
    {
        look->SetSkin(Draw(Skins(0, BODY_FACE_HAIR) + 1), BODY_FACE_HAIR);
        look->SetTexture(hair_colour, BODY_FACE_HAIR);
    }
}

bool InitCreateEditProfile(void*, const char*)
{
    tQuandrixPlayer* t = EditorShownPlayer();
    if (!t) return true;
    int sex = t->GetSex();
    if (ctrl_text* name = SlotAs<ctrl_text>(CREATE_EDIT_PROFILE, editor::NAME))
    {
        name->SetValue("%s", t->GetName() ? t->GetName() : "");
        cGamePlay::ScaleCtrlTextToLineLen(name, 1.0f, 1.0f);
    }
    SelectRadioOfRun(editor::SKIN_COLOUR, editor::SKIN_COLOUR_COUNT, t->GetTexture(BODY_HEAD));
    SelectRadioOfRun(editor::HAIR_COLOUR, editor::HAIR_COLOUR_COUNT, t->GetTexture(BODY_HAIR));
    RefreshAIParamsButton(t);

    int h = Skins(sex, BODY_HAIR);
    int hair = t->GetSkin(BODY_HAIR);
    if (sex == 0)
    {
        int step = (hair < 0 || hair >= h) ? 0 : hair + 1;
        SetSlider(editor::HAIR_STYLE, (float)step / (float)(h + 1));
        g_nLastHairStep = step;
    }
    else
    {
        int step = hair < 0 ? 0 : hair;
        SetSlider(editor::HAIR_STYLE, h > 0 ? (float)step / (float)h : 0.0f);
        g_nLastHairStep = step;
    }
    int cloth = t->GetTexture(BODY_TORSO);
    SetSlider(editor::CLOTHING, (float)cloth / (float)kClothSteps);
    g_nLastClothStep = cloth;
    if (ctrl_check* c = SlotAs<ctrl_check>(CREATE_EDIT_PROFILE, editor::GLASSES))
        c->SetValue(t->GetSkin(BODY_GLASSES) == 0);

    if (sex == 1)
    {
        SelectRadio(editor::FEMALE);
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR_LABEL, false);
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR, false);
    }
    else
    {
        SelectRadio(editor::MALE);
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR_LABEL, true);
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR, true);
        int f = Skins(0, BODY_FACE_HAIR);
        int face = t->GetSkin(BODY_FACE_HAIR);
        int step = (face < 0 || face >= f) ? 0 : face + 1;
        SetSlider(editor::FACE_HAIR, (float)step / (float)(f + 1));
        g_nLastFaceHairStep = step;
    }
    return true;
}

bool ChangeGender(void*, const char* gender)
{
    tPlayersInfo& info = GAME.players;
    tQuandrixPlayer* male = info.temp[0];
    tQuandrixPlayer* female = info.temp[1];
    bool to_male = gender && !strcmp(gender, "MALE");
    bool to_female = gender && !strcmp(gender, "FEMALE");
    if (to_male && male)
    {
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR, true);
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR_LABEL, true);
        if (female && female != male) male->SetName(female->GetName());
        CarryComputerParameters(female, male);
        SetEditorShownSex(0);
        ShowOnAvatar(male);
    }
    else if (to_female && female)
    {
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR, false);
        ShowSlot(CREATE_EDIT_PROFILE, editor::FACE_HAIR_LABEL, false);
        if (male && male != female) female->SetName(male->GetName());
        CarryComputerParameters(male, female);
        SetEditorShownSex(1);
        ShowOnAvatar(female);
    }
    return InitCreateEditProfile(nullptr, nullptr);
}

bool ChangeSkinColor(void*, const char* colour)
{
    if (tQuandrixPlayer* t = EditorShownPlayer())
    {
        int c = IntParameter(colour);
        t->SetTexture(c, BODY_HEAD);
        t->SetTexture(c, BODY_HANDS);
    }
    return true;
}

bool ChangeHairColor(void*, const char* colour)
{
    if (tQuandrixPlayer* t = EditorShownPlayer())
    {
        int c = IntParameter(colour);
        t->SetTexture(c, BODY_HAIR);
        if (t->GetSex() == 0) t->SetTexture(c, BODY_FACE_HAIR);
    }
    return true;
}

bool ChangeEyeColor(void*, const char*)
{
    return true;
}

bool ChangeHairStyle(void*, const char*)
{
    tQuandrixPlayer* t = EditorShownPlayer();
    if (!t) return true;
    int h = Skins(t->GetSex(), BODY_HAIR);
    // No hair skins for this sex: the slider has nothing to choose and the current hair stays.
    if (h <= 0) return true;
    bool man = t->GetSex() == 0;
    int steps = man ? h + 1 : h;
    float v = SliderValue(editor::HAIR_STYLE);
    SliderSound(steps, v, &g_nLastHairStep);
    int k = ValueStep(steps, v);
    if (man)
        t->SetSkin(k == 0 ? h : k - 1, BODY_HAIR);
    else
        t->SetSkin(k, BODY_HAIR);
    return true;
}

bool ChangeClothingStyle(void*, const char*)
{
    tQuandrixPlayer* t = EditorShownPlayer();
    if (!t) return true;
    float v = SliderValue(editor::CLOTHING);
    SliderSound(kClothSteps, v, &g_nLastClothStep);
    t->SetTexture(ValueStep(kClothSteps, v), BODY_TORSO);
    return true;
}

bool ChangeFaceHair(void*, const char*)
{
    tQuandrixPlayer* t = EditorShownPlayer();
    if (!t) return true;
    int f = Skins(t->GetSex(), BODY_FACE_HAIR);
    float v = SliderValue(editor::FACE_HAIR);
    SliderSound(f + 1, v, &g_nLastFaceHairStep);
    int k = ValueStep(f + 1, v);
    t->SetSkin(k == 0 ? f : k - 1, BODY_FACE_HAIR);
    return true;
}

bool ToggleGlasses(void*, const char*)
{
    tQuandrixPlayer* t = EditorShownPlayer();
    ctrl_check* c = SlotAs<ctrl_check>(CREATE_EDIT_PROFILE, editor::GLASSES);
    if (!t || !c) return true;
    if (c->checked)
    {
        t->SetSkin(0, BODY_GLASSES);
        t->SetTexture(0, BODY_GLASSES);
    }
    else
        t->SetSkin(Skins(t->GetSex(), BODY_GLASSES), BODY_GLASSES);
    return true;
}

bool PressRandomizePlayer(void*, const char*)
{
    RandomizePlayer(EditorShownPlayer());
    return InitCreateEditProfile(nullptr, nullptr);
}

bool CancelCreateEditPlayer(void*, const char*)
{
    // The avatar must not keep showing a look that is about to be deleted.
    ShowOnAvatar(GAME.players.edited);
    GAME.players.DestroyTempPlayer(2);
    SetEditorShownSex(-1);
    GUI.ChangeActiveWindow("PLAYER_PROFILES_POPUP");
    return true;
}

bool FinishCreateEditPlayer(void*, const char*)
{
    tPlayersInfo& info = GAME.players;
    tQuandrixPlayer* shown = EditorShownPlayer();
    if (shown && info.edited) tPlayersInfo::CopyPlayerProperties(shown, info.edited);
    ShowOnAvatar(info.edited);
    info.DestroyTempPlayer(2);
    SetEditorShownSex(-1);
    // The finished look goes to disk now, not only when the game ends; a save that fails reports
    // itself (logged, and shown while windowed) and the edit stays in memory for the next save.
    if (!GAME.Save()) GameLogf("The edited profile could not be saved yet.");
    return GUI.ChangeActiveWindow(WindowAfterEditPlayer);
}
