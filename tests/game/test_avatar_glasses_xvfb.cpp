// Glasses in a real window, from every side: a new profile's look (the first style of every part, texture
// number 1 everywhere, so the glasses name a texture that is not there) must still draw its glasses with
// the glasses sheet, dark frames and clear lenses, never as an untextured white band.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "characters/CharSys.h"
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

constexpr unsigned kW = 800, kH = 600;
const std::string kChars = std::string(QX_DATA_DIR) + "/data/Characters";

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

// Pixels of the head's area that are (nearly) pure white.
size_t WhiteInHead(const std::vector<uint8_t>& img)
{
    int x0, y0, x1, y1;
    // The avatar stands at x 0 with its feet at -0.92, scale 1.75; the head is about 0.86 units up.
    VirtualToPixel(-0.35f, -0.92f + 1.75f * 1.05f, kW, kH, x0, y0);
    VirtualToPixel(0.35f, -0.92f + 1.75f * 0.70f, kW, kH, x1, y1);
    size_t white = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = &img[(static_cast<size_t>(y) * kW + x) * 4];
            white += p[0] >= 245 && p[1] >= 245 && p[2] >= 245;
        }
    return white;
}

TEST(AvatarGlassesXvfb, NewProfileGlassesAreTexturedFromEverySide)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;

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
    ASSERT_NE(loader.GetTexture(0, 5, 0), nullptr);

    const char* gui_xml = "<gui start_screen=\"Seat\">\n"
                          "  <screen name=\"Seat\">\n"
                          "    <animation name=\"One\" pos=\"0,-0.92,40\" scale=\"1.75\"/>\n"
                          "  </screen>\n"
                          "</gui>\n";
    ASSERT_TRUE(GUI.LoadFromText(gui_xml, NewControl)) << GUI.error;
    ctrl_animation* ctrl = dynamic_cast<ctrl_animation*>(GUI.FindControl("Seat.One"));
    ASSERT_NE(ctrl, nullptr);

    // Both sexes with glasses of either style, seen from the front, both sides and the back. The
    // white in the head's area (eye whites, highlights) is measured first with the look a new profile
    // gets, then with the same look naming the glasses' sheet itself; both must match. The named sheet
    // is set on the shared skin, so every new-profile picture is taken before any named one.
    struct Look
    {
        int sex, glasses;
    };
    const Look looks[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const float angles[] = {0.0f, 90.0f, 180.0f, 270.0f};
    size_t white[2][4][4] = {};
    for (int pass = 0; pass < 2; ++pass)
        for (int l = 0; l < 4; ++l)
        {
            tQuandrixPlayer p;
            p.SetSex(looks[l].sex);
            p.SetSkeleton(0);
            for (unsigned part = 0; part < 6; ++part)
            {
                p.SetSkin(0, part);
                p.SetTexture(1, part);
            }
            p.SetSkin(looks[l].glasses, 5);
            if (pass == 1) p.SetTexture(0, 5);
            p.avatar = ctrl;
            ctrl->SetPlayer(&p);
            for (int a = 0; a < 4; ++a)
            {
                ctrl->turned = angles[a];
                std::vector<uint8_t> shot;
                for (int i = 0; i < 4; ++i)
                    shot = Capture();
                white[pass][l][a] = WhiteInHead(shot);
                if (pass == 1) continue;
                const std::string name = "avatar_glasses_" + std::to_string(looks[l].sex) + "_" +
                                         std::to_string(looks[l].glasses) + "_" +
                                         std::to_string(static_cast<int>(angles[a])) + ".png";
                ASSERT_TRUE(SavePng(ScreenshotFolder() + "/" + name, shot, kW, kH));
            }
            ctrl->turned = 0.0f;
            ctrl->SetPlayer(nullptr);
        }
    for (int l = 0; l < 4; ++l)
        for (int a = 0; a < 4; ++a)
            // A little room for the rasteriser's edges (a Release build draws a few pixels more):
            // untextured glasses are hundreds or thousands of white pixels over the reference.
            EXPECT_LE(white[0][l][a], white[1][l][a] * 2 + 24)
                << "sex " << looks[l].sex << ", glasses " << looks[l].glasses << ", turned " << angles[a]
                << " (see " << ScreenshotFolder() << "/avatar_glasses_" << looks[l].sex << "_"
                << looks[l].glasses << "_" << static_cast<int>(angles[a]) << ".png)";

    GUI.Release();
    loader.UnLoad();
    RES.Release();
    FILESYS.Release();
    g_char_sys.Clear();
    delete g_texture_interface;
    g_texture_interface = nullptr;
}

} // namespace
