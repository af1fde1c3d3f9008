// The game's pictures, trophies and fades drawn in a real window: one screen fades out, the next
// fades in. Four moments are saved side by side for a human to look at, and their brightness checked.
#include "GlKit.h"
#include "Screenshots.h"
#include "ctrls_factory.h"
#include "engine/support/gui_harness.h"
#include "stripe_art.h"

#include "engine/Video.h"
#include "game/ui/controls/ctrl_fade.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_trophy.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using guitest::AnimSpec;
using guitest::Harness;
using guitest::PartSpec;

namespace
{

constexpr unsigned kW = 1024, kH = 768;

// Colours of the eight 16-pixel stripes of the texture: the five picture looks, hover,
// trophy won, trophy not won.
constexpr uint32_t kStripes[8] = {0xf0e8d0ff, 0x30c050ff, 0x808080ff, 0x902020ff,
                                  0x3050d0ff, 0xf0e040ff, 0xe0b020ff, 0x606060ff};

// One animation showing stripe i.
AnimSpec Stripe(const std::string& name, unsigned i)
{
    return ctrlstest::StripeAnim(name, i, 128.0f, 0.05f, 0.95f);
}

// A quad part of the given half size with animations.
PartSpec Body(float hw, float hh, std::vector<AnimSpec> anims)
{
    PartSpec p;
    p.name = "body";
    p.x0 = -hw;
    p.y0 = -hh;
    p.x1 = hw;
    p.y1 = hh;
    p.anims = std::move(anims);
    return p;
}

// Texture "tex": the stripes, each with a darker frame and a light diagonal. Models "pic" (a picture
// with every look), "cup" (a trophy: won and not-won looks) and "back" (a backdrop).
void AddArt(Harness& h)
{
    h.AddFile("tex", "tex.png", ctrlstest::StripeTexture(kStripes, 8, 2, true));
    h.AddModel("pic", {Body(0.18f, 0.18f,
                            {Stripe("idle", 0), Stripe("active", 1), Stripe("inactive", 2),
                             Stripe("disabled", 3), Stripe("lost", 4), Stripe("hover", 5)})});
    h.AddModel("cup", {Body(0.12f, 0.2f, {Stripe("idle", 6), Stripe("inactive", 7)})});
    PartSpec back = Body(1.25f, 0.95f, {Stripe("idle", 4)});
    back.has_area = false;
    h.AddModel("back", {back});
}

const char* kDesc = R"G(<gui start_screen="One">
  <screen name="One">
    <fade name="Out" start="1" end="0" time="0.5" trigger="close" pos="0,0,0" OnEnd="FadeEnd(Out)"/>
    <picture name="Back" model="back" texture="tex" pos="0,0,1"/>
    <picture name="P0" model="pic" texture="tex" pos="-1,0.45,2"/>
    <picture name="P1" model="pic" texture="tex" pos="-0.5,0.45,2"/>
    <picture name="P2" model="pic" texture="tex" pos="0,0.45,2"/>
    <picture name="P3" model="pic" texture="tex" pos="0.5,0.45,2"/>
    <picture name="P4" model="pic" texture="tex" pos="1,0.45,2"/>
    <trophy name="T0" model="cup" texture="tex" pos="-0.75,-0.45,2"/>
    <trophy name="T1" model="cup" texture="tex" pos="-0.25,-0.45,2"/>
    <trophy name="T2" model="cup" texture="tex" pos="0.25,-0.45,2"/>
    <trophy name="T3" model="cup" texture="tex" pos="0.75,-0.45,2"/>
  </screen>
  <screen name="Two">
    <fade name="In" start="0" end="1" time="0.5" pos="0,0,0" OnEnd="FadeEnd(In)"/>
    <picture name="Big" model="pic" texture="tex" pos="0,0.3,2" scale="2.5"/>
    <trophy name="Cup" model="cup" texture="tex" pos="-0.8,-0.5,2" scale="1.5"/>
    <trophy name="Cup2" model="cup" texture="tex" pos="0.8,-0.5,2" scale="1.5"/>
  </screen>
</gui>)G";

// Mean of the red, green and blue channels over the whole picture.
double Brightness(const std::vector<uint8_t>& rgba)
{
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    return sum / (double)(rgba.size() / 4 * 3);
}

// The colour at a virtual point of a kW x kH capture (0xRRGGBB).
uint32_t At(const std::vector<uint8_t>& rgba, float x, float y)
{
    return ColourAt(rgba, kW, kH, x, y);
}

// Copies a capture, halved, into one quarter of a kW x kH sheet.
void Paste(std::vector<uint8_t>& sheet, const std::vector<uint8_t>& shot, unsigned qx, unsigned qy)
{
    for (unsigned y = 0; y < kH / 2; ++y)
        for (unsigned x = 0; x < kW / 2; ++x)
            for (unsigned c = 0; c < 4; ++c)
            {
                unsigned s = 0;
                for (unsigned dy = 0; dy < 2; ++dy)
                    for (unsigned dx = 0; dx < 2; ++dx)
                        s += shot[((size_t)(2 * y + dy) * kW + 2 * x + dx) * 4 + c];
                sheet[((size_t)(qy * kH / 2 + y) * kW + qx * kW / 2 + x) * 4 + c] = (uint8_t)(s / 4);
            }
}

TEST(CtrlsXvfb, ScreensFadeBetweenPicturesAndTrophies)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;
    Harness h;
    h.SetFrameTime(1.0f / 35.0f);
    AddArt(h);
    h.Triggers({"FadeEnd"});
    ASSERT_TRUE(h.Load(kDesc, ctrlstest::Factory)) << h.Error();
    h.MoveMouse(-1.3f, -0.99f);
    ASSERT_TRUE(h.Settle());
    h.Frame(2);
    // The five looks in a row; two trophies won, two not.
    for (unsigned i = 0; i < 5; ++i)
        h.As<ctrl_picture>("One.P" + std::to_string(i))->SetPictureState(i);
    h.As<ctrl_trophy>("One.T0")->Activate(0);
    h.As<ctrl_trophy>("One.T2")->Activate(0);
    // The second screen's looks are stored now and shown when it opens.
    h.As<ctrl_picture>("Two.Big")->SetPictureState(PICTURE_ACTIVE);
    h.As<ctrl_trophy>("Two.Cup")->Activate(0);
    h.Frame(2);
    std::vector<uint8_t> full1 = h.CaptureFrame(kW, kH);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Looks as drawn: active green, disabled red, lost blue; a won trophy gold, a lost one grey.
    EXPECT_EQ(At(full1, -0.5f, 0.3f) & 0xff0000, 0x300000u) << std::hex << At(full1, -0.5f, 0.3f);
    EXPECT_GT(At(full1, -0.5f, 0.3f) & 0xff00, 0xa000u);
    EXPECT_GT(At(full1, -0.75f, -0.55f) >> 16, 0xc0u);
    EXPECT_LT(At(full1, -0.25f, -0.55f) >> 16, 0x70u);

    ASSERT_TRUE(GUI.ChangeScreen("Two"));
    h.Frame(); // "One" starts closing at the end of this frame
    h.Frame(8);
    std::vector<uint8_t> half_out = h.CaptureFrame(kW, kH);
    ASSERT_TRUE(h.RunUntil([&] { return h.Screen() == "Two"; }, 40));
    EXPECT_EQ(h.Count("FadeEnd"), 1);
    h.Frame(8);
    std::vector<uint8_t> half_in = h.CaptureFrame(kW, kH);
    ASSERT_TRUE(h.RunUntil([&] { return h.Count("FadeEnd") == 2; }, 40));
    h.Frame(2);
    std::vector<uint8_t> full2 = h.CaptureFrame(kW, kH);

    std::vector<uint8_t> sheet((size_t)kW * kH * 4, 255);
    Paste(sheet, full1, 0, 0);
    Paste(sheet, half_out, 1, 0);
    Paste(sheet, half_in, 0, 1);
    Paste(sheet, full2, 1, 1);
    std::string saved = ScreenshotFolder() + "/ctrls_fade_screenshot.png";
    ASSERT_TRUE(SavePng(saved, sheet, kW, kH));

    // Halfway through each fade the screen is dimmer than when it is fully shown.
    double b1 = Brightness(full1), bo = Brightness(half_out), bi = Brightness(half_in),
           b2 = Brightness(full2);
    EXPECT_GT(b1, 40.0);
    EXPECT_GT(b2, 20.0);
    EXPECT_LT(bo, b1 * 0.8);
    EXPECT_GT(bo, b1 * 0.2);
    EXPECT_LT(bi, b2 * 0.8);
    EXPECT_GT(bi, b2 * 0.2);
    // The second screen shows the looks stored before it opened.
    EXPECT_GT(At(full2, 0.25f, 0.5f) & 0xff00, 0xa000u);
    EXPECT_LT(At(full2, 0.25f, 0.5f) >> 16, 0x60u);
    EXPECT_GT(At(full2, -0.7f, -0.35f) >> 16, 0xc0u);
    EXPECT_LT(At(full2, 0.9f, -0.35f) >> 16, 0x70u);
}

} // namespace
