// The avatar editor: its triggers change only the shown temporary look, over a description with one
// environment per element record (CREATE_EDIT_PROFILE with its radio buttons, sliders and check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/GUI.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/ui/screens/menu/AvatarEditor.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/profile/Players.h"
#include "save_test_util.h"

namespace
{

namespace E = slot::CREATE_EDIT_PROFILE;

// Indexed by a record's kind, so the order of the strings must match the values of that field.
const char* const kKind[] = {"group", "screen", "window"};

// Whether slot i lies in the run of count slots from first.
bool In(unsigned i, unsigned first, unsigned count)
{
    // The run is half open: with first 5 and count 4, slots 5 to 8 are in it and slot 9 is not.
    return i >= first && i < first + count;
}

// Picks the element type for slot i of a record, which must agree with the casts in Slot, Slider
// and Radio, since those are unchecked static_casts. The radio lines use the comma operator: they
// store the class attribute in extra and then return the tag. Each radio group gets its own class
// letter, and for other tags extra stays untouched.
std::string Tag(const std::string& record, unsigned i, std::string* extra)
{
    if (record != "CREATE_EDIT_PROFILE") return "static";
    if (i == E::NAME) return "text";
    if (i == E::MALE || i == E::FEMALE) return *extra = " class=\"G\"", "radiobut";
    if (In(i, E::SKIN_COLOUR, E::SKIN_COLOUR_COUNT)) return *extra = " class=\"K\"", "radiobut";
    if (In(i, E::HAIR_COLOUR, E::HAIR_COLOUR_COUNT)) return *extra = " class=\"H\"", "radiobut";
    if (i == E::HAIR_STYLE || i == E::CLOTHING || i == E::FACE_HAIR) return "slider";
    if (i == E::GLASSES) return "check";
    return "static";
}

// Builds the GUI text from GuiElementRecords, the program's own table, so a record added there
// gets its environment here without a change to the test.
std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        // Runs up to and including r.count, so a record with a count of 3 gets four children,
        // numbered 0 to 3.
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            // Declared inside the loop so that the class of one radio button cannot leak into the
            // next element, as Tag writes it for radio buttons only.
            std::string extra;
            std::string tag = Tag(r.name, i, &extra);
            // A child's name is the first two letters of its record's name plus its index, for
            // example CR0 and CR1 in CREATE_EDIT_PROFILE.
            xml += "<" + tag + " name=\"" + std::string(r.name).substr(0, 2) + std::to_string(i) + "\"" +
                   extra + "/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

// A look with every part set.
void Dress(tQuandrixPlayer* p, int sex, int hair, int colour, int cloth, int face, int glasses)
{
    p->SetSex(sex);
    // Every part is reset to skin 0 and texture 0 first, so nothing of an earlier look survives;
    // the chosen values must be set after this loop or they would be overwritten.
    for (int part = 0; part < BODY_PARTS; ++part)
    {
        p->SetSkin(0, (unsigned)part);
        p->SetTexture(0, (unsigned)part);
    }
    p->SetSkin(hair, BODY_HAIR);
    p->SetTexture(colour, BODY_HAIR);
    // Hair and face hair share one colour, as they do after ChangeHairColor on a man.
    p->SetTexture(colour, BODY_FACE_HAIR);
    p->SetTexture(cloth, BODY_TORSO);
    p->SetSkin(face, BODY_FACE_HAIR);
    p->SetSkin(glasses, BODY_GLASSES);
}

// Compares the sex and each part's skin and texture, but not the name or computer parameters, so
// two players with different names can still have the same look.
bool SameLook(const tQuandrixPlayer& a, const tQuandrixPlayer& b)
{
    for (int part = 0; part < BODY_PARTS; ++part)
        if (a.GetSkin((unsigned)part) != b.GetSkin((unsigned)part) ||
            a.GetTexture((unsigned)part) != b.GetTexture((unsigned)part))
            return false;
    return a.GetSex() == b.GetSex();
}

// Sets up one stored profile and the two temporary copies the editor works on, temp[0] for the man
// and temp[1] for the woman. The triggers change whichever copy is shown, and the profile itself
// should change only when an edit is finished. Much of this state is global, so TearDown has to
// reset it for the next test.
struct AvatarEditor : ::testing::Test
{
    tQuandrixPlayer* profile = nullptr;
    savetest::ScratchDir dir; // where a finished edit is saved

    void SetUp() override
    {
        GAME.SetSavePath(dir.Prefix().c_str());
        LoadAvatarEditorTriggers();
        // The description must be loaded before InitGuiElements, which connects the slot arrays
        // such as CREATE_EDIT_PROFILE to the loaded controls.
        ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl)) << GUI.error;
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
        // Men: 3 hair, 2 face-hair, 1 glasses skins; women: 4 hair, 1 glasses.
        int counts[2][6] = {{3, 1, 1, 1, 2, 1}, {4, 1, 1, 1, 0, 1}};
        // A plain byte copy, so counts must keep the layout of skins_no: sex first, then body
        // part. A skin number equal to its count means the part is not worn: 3 for a man's hair, 2
        // for his face hair, 1 for glasses.
        std::memcpy(GAME.tex_loader.skins_no, counts, sizeof counts);
        profile = new tQuandrixPlayer(0);
        profile->SetName("ALEX");
        // Hair skin 1, colour 2, clothing 7, face-hair skin 0 and no glasses; the expected values
        // in the tests below come from these numbers.
        Dress(profile, 0, 1, 2, 7, 0, 1);
        GAME.players.AddPlayer(profile, 0);
        GAME.players.edited = profile;
        GAME.players.CreateTempPlayer(0);
        tPlayersInfo::CopyPlayerProperties(profile, GAME.players.temp[0]);
        GAME.players.temp[1]->SetSex(1);
        GAME.players.temp[1]->SetName("ALEX");
        // The woman's look differs from the man's in hair, colour and clothing, so a mix-up of the
        // two copies shows up in a comparison.
        Dress(GAME.players.temp[1], 1, 2, 1, 3, 0, 1);
        SetEditorShownSex(0);
    }
    void TearDown() override
    {
        // Tests that cancel or finish an edit have already destroyed both copies, so this call
        // also has to work when they are null.
        GAME.players.DestroyTempPlayer(2);
        // Cleared before the player list is emptied, so that edited does not keep pointing at the
        // profile. The fixture never deletes the profile itself.
        GAME.players.edited = nullptr;
        GAME.players.DeleteAll(0);
        std::memset(GAME.tex_loader.skins_no, 0, sizeof GAME.tex_loader.skins_no);
        SetEditorShownSex(-1);
        GAME.SetSavePath("");
        GUI.Release();
        ClearGuiElements();
    }
    control* Slot(unsigned n) { return static_cast<control*>(CREATE_EDIT_PROFILE[n]); }
    ctrl_slider* Slider(unsigned n) { return static_cast<ctrl_slider*>(CREATE_EDIT_PROFILE[n]); }
    ctrl_radiobut* Radio(unsigned n) { return static_cast<ctrl_radiobut*>(CREATE_EDIT_PROFILE[n]); }
    // Looked up on each call instead of being stored, because some tests recreate the temporary
    // copies; a pointer kept across CreateTempPlayer could be stale.
    tQuandrixPlayer* Male() { return GAME.players.temp[0]; }
    tQuandrixPlayer* Female() { return GAME.players.temp[1]; }
};

TEST_F(AvatarEditor, InitFillsTheWindowFromTheShownLook)
{
    ASSERT_TRUE(InitCreateEditProfile(nullptr, nullptr));
    auto* name = static_cast<ctrl_text*>(Slot(E::NAME));
    ASSERT_NE(name->text_value, nullptr);
    // The list's head is only an anchor, so the first line of text is in the node after it.
    EXPECT_STREQ(name->text_value->lines.head.next->value, "ALEX");
    EXPECT_TRUE(Radio(E::MALE)->selected);
    EXPECT_TRUE(Radio(E::SKIN_COLOUR)->selected);               // skin colour 0
    EXPECT_TRUE(Radio(E::HAIR_COLOUR + 2)->selected);           // hair colour 2
    // A man has four hair steps, none plus three skins, and the slider stands at step divided by
    // steps: 2 / 4 = 0.5. Clothing has ten textures and no empty step, so texture 7 gives 0.7.
    EXPECT_FLOAT_EQ(Slider(E::HAIR_STYLE)->value, 2.0f / 4.0f); // hair skin 1 is step 2 of 0..3
    EXPECT_FLOAT_EQ(Slider(E::CLOTHING)->value, 0.7f);
    EXPECT_FLOAT_EQ(Slider(E::FACE_HAIR)->value, 1.0f / 3.0f); // face-hair skin 0 is step 1 of 0..2
    EXPECT_FALSE(static_cast<ctrl_check*>(Slot(E::GLASSES))->checked);
    EXPECT_FALSE(Slot(E::FACE_HAIR)->HasFlags(CTRL_HIDDEN));
    EXPECT_EQ(g_nLastHairStep, 2);
    EXPECT_EQ(g_nLastClothStep, 7);
    EXPECT_EQ(g_nLastFaceHairStep, 1);
}

TEST_F(AvatarEditor, SlidersMapToSkins)
{
    struct Case
    {
        unsigned slider;
        float v;
        int sex;
        int part;
        // Tells whether expected is a texture number, as for clothing, or a skin number, as for
        // hair and face hair.
        bool texture;
        int expected;
    } cases[] = {
        {E::HAIR_STYLE, 0.0f, 0, BODY_HAIR, false, 3}, // a man's hair at 0: none (skin H)
        {E::HAIR_STYLE, 0.3f, 0, BODY_HAIR, false, 0}, // step 1: skin 0
        {E::HAIR_STYLE, 1.0f, 0, BODY_HAIR, false, 2}, // at 1: the last skin
        {E::HAIR_STYLE, 0.0f, 1, BODY_HAIR, false, 0}, // a woman has no step without hair
        {E::HAIR_STYLE, 1.0f, 1, BODY_HAIR, false, 3},
        {E::CLOTHING, 1.0f, 0, BODY_TORSO, true, 9},
        {E::CLOTHING, 0.55f, 0, BODY_TORSO, true, 5},
        {E::FACE_HAIR, 0.0f, 0, BODY_FACE_HAIR, false, 2}, // no face hair (skin F)
        {E::FACE_HAIR, 1.0f, 0, BODY_FACE_HAIR, false, 1},
    };
    for (const Case& c : cases)
    {
        // The slider triggers act on the shown copy, so the sex has to be chosen before the slider
        // is moved.
        ChangeGender(nullptr, c.sex == 0 ? "MALE" : "FEMALE");
        Slider(c.slider)->SetValue(c.v);
        if (c.slider == E::HAIR_STYLE) ChangeHairStyle(Slider(c.slider), nullptr);
        if (c.slider == E::CLOTHING) ChangeClothingStyle(Slider(c.slider), nullptr);
        if (c.slider == E::FACE_HAIR) ChangeFaceHair(Slider(c.slider), nullptr);
        tQuandrixPlayer* t = c.sex == 0 ? Male() : Female();
        int got = c.texture ? t->GetTexture((unsigned)c.part) : t->GetSkin((unsigned)c.part);
        EXPECT_EQ(got, c.expected) << "slider " << c.slider << " at " << c.v << " sex " << c.sex;
    }
    // The step memories follow their own slider only.
    ChangeGender(nullptr, "MALE");
    // These calls pass no control, so the triggers must find their slider through its slot.
    // Clothing moves before and after hair, which would reveal a step memory shared by both.
    Slider(E::CLOTHING)->SetValue(0.0f);
    ChangeClothingStyle(nullptr, nullptr);
    Slider(E::HAIR_STYLE)->SetValue(1.0f);
    ChangeHairStyle(nullptr, nullptr);
    Slider(E::CLOTHING)->SetValue(0.15f);
    ChangeClothingStyle(nullptr, nullptr);
    // 0.15 of ten steps is 1.5, cut down to step 1. For hair, 1.0 of four steps is remembered as
    // 4, although the skin itself stops at the last one, as the table above shows.
    EXPECT_EQ(g_nLastClothStep, 1);
    EXPECT_EQ(g_nLastHairStep, 4);
    // The profile still has the hair skin from SetUp, because the sliders wrote to the temporary
    // copies only.
    EXPECT_EQ(profile->GetSkin(BODY_HAIR), 1);
}

TEST_F(AvatarEditor, ColoursAndGlasses)
{
    ChangeHairColor(nullptr, "3");
    EXPECT_EQ(Male()->GetTexture(BODY_HAIR), 3);
    EXPECT_EQ(Male()->GetTexture(BODY_FACE_HAIR), 3);
    ChangeSkinColor(nullptr, "2");
    // One skin colour goes to both head and hands, so that they cannot differ.
    EXPECT_EQ(Male()->GetTexture(BODY_HEAD), 2);
    EXPECT_EQ(Male()->GetTexture(BODY_HANDS), 2);
    ChangeGender(nullptr, "FEMALE");
    int face = Female()->GetTexture(BODY_FACE_HAIR);
    ChangeHairColor(nullptr, "1");
    EXPECT_EQ(Female()->GetTexture(BODY_HAIR), 1);
    EXPECT_EQ(Female()->GetTexture(BODY_FACE_HAIR), face);
    EXPECT_TRUE(Slot(E::FACE_HAIR)->HasFlags(CTRL_HIDDEN));
    EXPECT_TRUE(Slot(E::FACE_HAIR_LABEL)->HasFlags(CTRL_HIDDEN));
    EXPECT_TRUE(Radio(E::FEMALE)->selected);
    auto* check = static_cast<ctrl_check*>(Slot(E::GLASSES));
    // ToggleGlasses reads the state of the check it is given, so the value is set first. Checked
    // gives glasses skin 0; unchecked gives 1, the count of glasses skins, which means none.
    check->SetValue(true);
    ToggleGlasses(check, nullptr);
    EXPECT_EQ(Female()->GetSkin(BODY_GLASSES), 0);
    check->SetValue(false);
    ToggleGlasses(check, nullptr);
    EXPECT_EQ(Female()->GetSkin(BODY_GLASSES), 1);
    EXPECT_TRUE(ChangeEyeColor(nullptr, "2"));
}

TEST_F(AvatarEditor, GenderSwitchKeepsEachLookAndCarriesTheName)
{
    tQuandrixPlayer before(0);
    tPlayersInfo::CopyPlayerProperties(Male(), &before);
    ChangeGender(nullptr, "FEMALE");
    // Renames the copy that is shown at this moment; the switch back must carry the new name to
    // the man while leaving his look alone.
    Female()->SetName("SAM");
    ChangeHairColor(nullptr, "3");
    ChangeGender(nullptr, "MALE");
    EXPECT_TRUE(SameLook(*Male(), before));
    EXPECT_STREQ(Male()->GetName(), "SAM");
    EXPECT_EQ(EditorShownPlayer(), Male());
    EXPECT_EQ(Female()->GetTexture(BODY_HAIR), 3);
}

TEST_F(AvatarEditor, RandomLooks)
{
    for (int seed = 1; seed < 40; ++seed)
    {
        // A fixed seed makes each draw repeatable, so a failing look can be produced again.
        srand((unsigned)seed);
        RandomizePlayer(Male());
        EXPECT_GE(Male()->GetSkin(BODY_HAIR), 0);
        EXPECT_LT(Male()->GetSkin(BODY_HAIR), 3); // a random man always has hair
        // Here 2 is allowed because it means no face hair; likewise 1 below means no glasses.
        EXPECT_LE(Male()->GetSkin(BODY_FACE_HAIR), 2);
        EXPECT_EQ(Male()->GetTexture(BODY_FACE_HAIR), Male()->GetTexture(BODY_HAIR));
        EXPECT_EQ(Male()->GetTexture(BODY_HEAD), Male()->GetTexture(BODY_HANDS));
        EXPECT_LT(Male()->GetTexture(BODY_TORSO), 10);
        EXPECT_LE(Male()->GetSkin(BODY_GLASSES), 1);
    }
    // Without installed skins nothing divides by zero, and the hair stays as it was.
    std::memset(GAME.tex_loader.skins_no, 0, sizeof GAME.tex_loader.skins_no);
    RandomizePlayer(Female());
    // Hair skin 2 is what Dress gave the woman in SetUp.
    EXPECT_EQ(Female()->GetSkin(BODY_HAIR), 2);
    EXPECT_TRUE(PressRandomizePlayer(nullptr, nullptr));
    // A null player must be accepted; the test passes this line simply by not crashing.
    RandomizePlayer(nullptr);
}

TEST_F(AvatarEditor, CancelLeavesTheProfileAndFinishCommits)
{
    tQuandrixPlayer before(0);
    tPlayersInfo::CopyPlayerProperties(profile, &before);
    ChangeHairColor(nullptr, "0");
    ChangeSkinColor(nullptr, "3");
    EXPECT_TRUE(CancelCreateEditPlayer(nullptr, nullptr));
    EXPECT_TRUE(SameLook(*profile, before));
    EXPECT_EQ(GAME.players.temp[0], nullptr);
    EXPECT_EQ(GAME.players.temp[1], nullptr);

    // Cancelling destroyed both copies, so they are built again in the way SetUp does it. The
    // woman gets no name here: she receives ALEX from the man in the ChangeGender call, and the
    // check on the profile's name relies on that.
    GAME.players.CreateTempPlayer(0);
    tPlayersInfo::CopyPlayerProperties(profile, Male());
    Female()->SetSex(1);
    Dress(Female(), 1, 2, 1, 3, 0, 1);
    SetEditorShownSex(0);
    ChangeGender(nullptr, "FEMALE");
    // A global buffer that must hold the next window's name before the edit is finished; it is
    // emptied again afterwards so that later tests do not inherit it.
    std::strcpy(WindowAfterEditPlayer, "MAIN_MENU");
    FinishCreateEditPlayer(nullptr, nullptr);
    EXPECT_EQ(profile->GetSex(), 1);
    EXPECT_EQ(profile->GetSkin(BODY_HAIR), 2);
    EXPECT_STREQ(profile->GetName(), "ALEX");
    EXPECT_EQ(GAME.players.temp[0], nullptr);
    WindowAfterEditPlayer[0] = '\0';
}

TEST_F(AvatarEditor, Registration)
{
    // The exact count makes this test fail when a trigger is added without extending the list of
    // names below.
    EXPECT_EQ(AvatarEditorTriggerCount(), 12u);
    for (const char* n :
         {"InitCreateEditProfile", "ChangeGender", "ChangeSkinColor", "ChangeHairColor", "ChangeEyeColor",
          "ChangeHairStyle", "ChangeClothingStyle", "ChangeFaceHair", "ToggleGlasses", "PressRandomizePlayer",
          "CancelCreateEditPlayer", "FinishCreateEditPlayer"})
    {
        gui_trigger* t = GUI.CreateTrigger((std::string(n) + "()").c_str());
        ASSERT_NE(t, nullptr) << n;
        // One function in the trigger means that the name was found among the registered ones. The
        // caller owns the trigger and deletes it.
        EXPECT_EQ(t->functions.size(), 1u) << n;
        delete t;
    }
}

} // namespace

namespace
{

// With no hair skins for a sex, neither a random look nor the hair-style slider changes the hair.
TEST_F(AvatarEditor, NoHairSkinsKeepTheHair)
{
    struct Case
    {
        int sex;
        int hair; // the hair skin before
        float slider;
    };
    // Covers both ends and the middle of the slider, with different hair skins beforehand, so that
    // a fallback to some fixed skin would be noticed.
    const Case cases[] = {{0, 1, 0.0f}, {0, 1, 0.5f}, {0, 2, 1.0f}, {1, 3, 0.0f}, {1, 0, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.sex) + " " + std::to_string(c.hair) + " " + std::to_string(c.slider));
        GAME.tex_loader.skins_no[c.sex][BODY_HAIR] = 0;
        ChangeGender(nullptr, c.sex == 0 ? "MALE" : "FEMALE");
        tQuandrixPlayer* t = c.sex == 0 ? Male() : Female();
        t->SetSkin(c.hair, BODY_HAIR);
        for (unsigned seed = 1; seed < 6; ++seed)
        {
            srand(seed);
            // The button randomizes the shown copy, which is t only because of the ChangeGender
            // call above.
            EXPECT_TRUE(PressRandomizePlayer(nullptr, nullptr));
            EXPECT_EQ(t->GetSkin(BODY_HAIR), c.hair);
        }
        Slider(E::HAIR_STYLE)->SetValue(c.slider);
        EXPECT_TRUE(ChangeHairStyle(Slider(E::HAIR_STYLE), nullptr));
        EXPECT_EQ(t->GetSkin(BODY_HAIR), c.hair);
    }
}

// A colour taken from profile data that lies outside its radio group selects the group's first radio,
// so that the group always shows a choice.
TEST_F(AvatarEditor, ColourOutsideItsGroupSelectsTheFirstRadio)
{
    struct Case
    {
        int colour;
        unsigned radio; // index in the group
    };
    // Each group has four radios, so 0 to 3 select their own button, while -1, 4 and anything
    // larger fall back to index 0.
    const Case cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 0}, {9, 0}, {1000, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        for (unsigned k = 0; k < 4; ++k)
        {
            // All radios are cleared first; otherwise a button left selected by the previous case
            // could satisfy the checks.
            Radio(E::SKIN_COLOUR + k)->Select(false);
            Radio(E::HAIR_COLOUR + k)->Select(false);
        }
        // The head's texture decides the skin-colour group and the hair's texture the hair-colour
        // group.
        Male()->SetTexture(c.colour, BODY_HEAD);
        Male()->SetTexture(c.colour, BODY_HAIR);
        ASSERT_TRUE(InitCreateEditProfile(nullptr, nullptr));
        EXPECT_TRUE(Radio(E::SKIN_COLOUR + c.radio)->selected);
        EXPECT_TRUE(Radio(E::HAIR_COLOUR + c.radio)->selected);
    }
}

// A computer player's seven parameters survive gender switches, also after they were changed in the
// editor's copy.
TEST_F(AvatarEditor, ComputerGenderSwitchKeepsItsParameters)
{
    // The argument 1 asks for computer copies, which carry an ai object; they replace the human
    // ones made in SetUp, so the woman's sex has to be set again.
    GAME.players.CreateTempPlayer(1);
    ASSERT_NE(Male()->ai, nullptr);
    ASSERT_NE(Female()->ai, nullptr);
    Female()->SetSex(1);
    for (int i = 0; i < AI_PARAMETERS; ++i)
        Male()->ai->SetParameter(i, 10.5f + (float)i);
    // Each parameter gets its own value, 10.5, 11.5 and so on, so that swapped or shifted
    // parameters are noticed too.
    SetEditorShownSex(0);
    // FEMALE appears twice in a row because choosing the sex already shown must not lose the
    // parameters either.
    const char* const switches[] = {"FEMALE", "MALE", "FEMALE", "FEMALE", "MALE"};
    for (const char* g : switches)
    {
        SCOPED_TRACE(g);
        ASSERT_TRUE(ChangeGender(nullptr, g));
        tQuandrixPlayer* shown = EditorShownPlayer();
        for (int i = 0; i < AI_PARAMETERS; ++i)
            EXPECT_FLOAT_EQ(shown->ai->GetParameter(i), 10.5f + (float)i) << i;
    }
    // A change in the shown copy goes along with the next switch.
    EditorShownPlayer()->ai->SetParameter(AI_LEVEL, 77.0f);
    ChangeGender(nullptr, "FEMALE");
    EXPECT_FLOAT_EQ(Female()->ai->GetParameter(AI_LEVEL), 77.0f);
    // The computer-parameters button is offered for the computer copy only.
    EXPECT_FALSE(Slot(E::AI_PARAMS)->HasFlags(CTRL_HIDDEN));
    // Goes back to human copies; the following ChangeGender is what updates the button's
    // visibility.
    GAME.players.CreateTempPlayer(0);
    tPlayersInfo::CopyPlayerProperties(profile, Male());
    ChangeGender(nullptr, "MALE");
    EXPECT_TRUE(Slot(E::AI_PARAMS)->HasFlags(CTRL_HIDDEN));
}

// Finishing an edit writes the profile to disk at once: the saved file holds the new look.
TEST_F(AvatarEditor, FinishSavesTheProfile)
{
    ChangeHairColor(nullptr, "3");
    ChangeSkinColor(nullptr, "2");
    std::strcpy(WindowAfterEditPlayer, "MAIN_MENU");
    FinishCreateEditPlayer(nullptr, nullptr);
    WindowAfterEditPlayer[0] = '\0';
    // Nothing here asks for a save, so the file can only come from finishing the edit. It lies in
    // the scratch folder that SetUp made the save path.
    const std::vector<uint8_t> bytes = savetest::ReadFile(dir / "Quandrix.gam");
    ASSERT_FALSE(bytes.empty());
    tProfileFileData data;
    tLoadNotes notes;
    ASSERT_TRUE(ParseProfileFile(bytes.data(), bytes.size(), data, &notes)) << notes.Summary();
    // Only the one stored profile is written; the temporary copies must not turn up as extra
    // players.
    ASSERT_EQ(data.humans.size(), 1u);
    EXPECT_EQ(data.humans[0]->GetTexture(BODY_HAIR), 3);
    EXPECT_EQ(data.humans[0]->GetTexture(BODY_HEAD), 2);
}

} // namespace
