// The avatar control in a real window: a small GUI description with three avatar controls draws
// three dressed, skinned avatars from the generated character data. The picture is saved for a
// human to look at, and checked for avatars in the controls' areas, facing the viewer.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "characters/CharSys.h"
#include "characters/Timer.h"
#include "engine/FileSys.h"
#include "engine/GUI.h"
#include "engine/GuiControls.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "game/app/GameStartup.h"
#include "game/profile/AvatarSkins.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "platform/MacDisplay.h"

#include "GlKit.h"
#include "Screenshots.h"

namespace
{

constexpr unsigned kW = 1024, kH = 768;
const std::string kChars = std::string(QX_DATA_DIR) + "/data/Characters";

// One frame of the GUI, read back top row first.
std::vector<uint8_t> Capture()
{
    VIDEO.SyncAnimationClock();
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GUI.Run();
    GUI.Draw();
    glFinish();
    std::vector<uint8_t> out = ReadBackFrame(kW, kH);
    if (VIDEO.context) MacDisplay::SwapContext(VIDEO.context);
    return out;
}

// Pixel of a virtual-screen point.
void ToPixel(float x, float y, int& px, int& py)
{
    VirtualToPixel(x, y, kW, kH, px, py);
}

// Mean colour of a small square around a virtual-screen point.
void MeanAt(const std::vector<uint8_t>& img, float x, float y, double rgb[3])
{
    int cx, cy;
    ToPixel(x, y, cx, cy);
    rgb[0] = rgb[1] = rgb[2] = 0;
    int n = 0;
    for (int yy = cy - 2; yy <= cy + 2; ++yy)
        for (int xx = cx - 2; xx <= cx + 2; ++xx)
        {
            const uint8_t* p = &img[(static_cast<size_t>(yy) * kW + xx) * 4];
            for (int c = 0; c < 3; ++c)
                rgb[c] += p[c];
            ++n;
        }
    for (int c = 0; c < 3; ++c)
        rgb[c] /= n;
}

TEST(AvatarXvfb, ThreeAvatarsDrawInTheirControls)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;

    // Start-up file: the avatar textures by label.
    std::string startup = "<startup res_path=\"" + kChars + "/textures/\">\n  <group>\n";
    for (int sex = 0; sex < 2; ++sex)
        for (int part = 0; part < 6; ++part)
            for (int n = 0; n < cTexCaractersLoader::nNumberTexPerBodyPart[part]; ++n)
            {
                const char* label = cTexCaractersLoader::CreateTexLabel(sex, part, n);
                if (!label) continue;
                std::string file = label;
                for (char& c : file)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                startup += "    <file label=\"" + std::string(label) + "\" path=\"" + file + ".png\"/>\n";
            }
    startup += "  </group>\n</startup>\n";
    ASSERT_TRUE(FILESYS.InitFromText(startup.c_str(), "Quandrix.xml")) << FILESYS.error;
    RES.Init();

    g_texture_interface = new cTextureInterface();
    g_char_sys.Clear();
    ASSERT_EQ(g_char_sys.LoadDataFromDir(kChars.c_str()), 0) << kChars;
    cTexCaractersLoader loader;
    loader.ScanCharSystem();
    loader.Load();
    ASSERT_NE(loader.GetTexture(0, 1, 0), nullptr);
    EXPECT_EQ(loader.GetSkinsNo(0, 0), 4);

    const char* gui_xml = "<gui start_screen=\"Seats\">\n"
                          "  <screen name=\"Seats\">\n"
                          "    <animation name=\"Left\" pos=\"-0.85,-0.92,40\" scale=\"1.75\"/>\n"
                          "    <animation name=\"Middle\" pos=\"0,-0.92,40\" scale=\"1.75\"/>\n"
                          "    <animation name=\"Right\" pos=\"0.85,-0.92,40\" scale=\"1.75\"/>\n"
                          "  </screen>\n"
                          "</gui>\n";
    ASSERT_TRUE(GUI.LoadFromText(gui_xml, NewControl)) << GUI.error;
    for (int i = 0; i < 5; ++i)
        Capture();

    struct Look
    {
        int sex, hair, face_hair, glasses, tone, hair_colour, torso;
    };
    const Look looks[3] = {{0, 1, 0, -1, 0, 0, 0}, {1, 3, -1, 0, 2, 2, 6}, {0, 0, 2, 1, 3, 1, 2}};
    const char* names[3] = {"Seats.Left", "Seats.Middle", "Seats.Right"};
    tQuandrixPlayer players[3];
    ctrl_animation* ctrls[3];
    for (int i = 0; i < 3; ++i)
    {
        ctrls[i] = dynamic_cast<ctrl_animation*>(GUI.FindControl(names[i]));
        ASSERT_NE(ctrls[i], nullptr) << names[i];
        tQuandrixPlayer& p = players[i];
        p.SetSex(looks[i].sex);
        p.SetSkeleton(0);
        p.SetSkin(looks[i].hair, 0);
        p.SetSkin(0, 1);
        p.SetSkin(0, 2);
        p.SetSkin(0, 3);
        p.SetSkin(looks[i].face_hair, 4);
        p.SetSkin(looks[i].glasses, 5);
        p.SetTexture(looks[i].hair_colour, 0);
        p.SetTexture(looks[i].tone, 1);
        p.SetTexture(looks[i].tone, 2);
        p.SetTexture(looks[i].torso, 3);
        p.SetTexture(looks[i].hair_colour, 4);
        p.SetTexture(0, 5);
        p.avatar = ctrls[i];
        ctrls[i]->SetPlayer(&p);
    }
    ctrls[1]->SetAnimation(6, E_PLAY_LOOP, true); // the middle one waves
    std::vector<uint8_t> shot;
    for (int i = 0; i < 30; ++i)
        shot = Capture();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The avatars leave no normal or colour array switched on for the meshes drawn after them.
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    const std::string saved = ScreenshotFolder() + "/avatar_control_screenshot.png";
    ASSERT_TRUE(SavePng(saved, shot, kW, kH));

    // Each control's area holds a figure: many pixels differ from the clear colour.
    const float xs[3] = {-0.85f, 0.0f, 0.85f};
    for (int i = 0; i < 3; ++i)
    {
        int x0, y0, x1, y1;
        ToPixel(xs[i] - 0.4f, 0.95f, x0, y0);
        ToPixel(xs[i] + 0.4f, -0.95f, x1, y1);
        size_t figure = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint8_t* p = &shot[(static_cast<size_t>(y) * kW + x) * 4];
                figure += (std::abs(p[0] - 51) + std::abs(p[1] - 76) + std::abs(p[2] - 127)) > 40;
                ++total;
            }
        EXPECT_GT(figure, total / 12) << names[i] << " (see " << saved << ")";
    }
    // The figures face the viewer: the middle of the first head shows the face's skin, not hair.
    // The head's centre sits 0.86 model units above the feet.
    double rgb[3];
    MeanAt(shot, xs[0], -0.92f + 1.75f * 0.862f, rgb);
    EXPECT_GT(rgb[0], 150) << "see " << saved;
    EXPECT_GT(rgb[0], rgb[2] + 20) << "see " << saved;

    // Turned half round (yrot turns it in the avatar editor), the first figure shows the back of its
    // head: hair where the face was. Its frame stays where it was.
    ctrls[0]->turned = 180.0f;
    for (int i = 0; i < 3; ++i)
        shot = Capture();
    const std::string turned = ScreenshotFolder() + "/avatar_control_turned_screenshot.png";
    ASSERT_TRUE(SavePng(turned, shot, kW, kH));
    double back[3];
    MeanAt(shot, xs[0], -0.92f + 1.75f * 0.862f, back);
    EXPECT_LT(back[0], rgb[0] - 40) << "see " << turned;
    ctrls[0]->turned = 0.0f;

    // The avatar hands back the colour it found, so a fade drawn before it still fades the controls
    // drawn after it; also without a character.
    const GLfloat faded[4] = {0.9f, 0.8f, 0.7f, 0.25f};
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
        {
            delete ctrls[2]->character;
            ctrls[2]->character = nullptr;
        }
        glColor4fv(faded);
        ctrls[2]->DrawModel();
        GLfloat now[4] = {0, 0, 0, 0};
        glGetFloatv(GL_CURRENT_COLOR, now);
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(now[c], faded[c]) << "pass " << pass << ", component " << c;
    }

    GUI.Release();
    loader.UnLoad();
    RES.Release();
    FILESYS.Release();
    g_char_sys.Clear();
    delete g_texture_interface;
    g_texture_interface = nullptr;
}

} // namespace
