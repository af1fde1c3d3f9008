// Drawing smoke test in a real window: the demo description with every standard control is drawn
// at 1024 x 768, saved for a human to look at, and compared with the reference picture.
#include "GlKit.h"
#include "Screenshots.h"
#include "gui_demo.h"
#include "gui_harness.h"

#include "engine/GuiCheck.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "Unbuilt.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include <cmath>
#include <cstdlib>

using guitest::Harness;

namespace
{

constexpr unsigned kW = 1024, kH = 768;
const std::string kDataDir = std::string(QX_SOURCE_DIR) + "/tests/engine/data/gui_demo/";

// Per-channel mean absolute difference and the share of pixels off by more than 48 in some channel.
void Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, double& mean, double& bad)
{
    double sum = 0;
    size_t off = 0, n = a.size() / 4;
    for (size_t i = 0; i < n; ++i)
    {
        bool far = false;
        for (int c = 0; c < 3; ++c)
        {
            int d = std::abs((int)a[i * 4 + c] - (int)b[i * 4 + c]);
            sum += d;
            far = far || d > 48;
        }
        off += far;
    }
    mean = sum / (double)(n * 3);
    bad = (double)off / (double)n;
}

TEST(GuiDrawXvfb, DemoDescriptionDrawsEveryStandardControl)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;
    Harness h;
    h.SetFrameTime(1.0f / 35.0f);
    guitest::AddDemoArt(h);
    std::string why;
    if (!guitest::AddDemoFonts(h, QX_TOOLS_DIR, guitest::ReadWholeFile(kDataDir + "texts.xml"), why))
        QX_SKIP_UNBUILT(why);
    h.Triggers({"DemoStart", "DemoOpen", "Play", "Quit"});
    std::string xml = guitest::ReadWholeFile(kDataDir + "gui.xml");
    ASSERT_FALSE(xml.empty());
    EXPECT_TRUE(CheckGuiDescription(xml.c_str(), StandardControlFactory, GUI.triggers).empty());
    ASSERT_TRUE(h.Load(xml)) << h.Error();
    for (const char** t = StandardControlTags; *t; ++t)
    {
        const char* tag = *t;
        bool used = false;
        for (unsigned i = 0; GUI.controls[i]; ++i)
        {
            control* made = StandardControlFactory(tag);
            used = used || typeid(*made) == typeid(*GUI.controls[i]);
            delete made;
        }
        EXPECT_TRUE(used) << "the demo lacks a <" << tag << ">";
    }
    h.MoveMouse(-1.3f, -0.99f);
    ASSERT_TRUE(h.Settle());
    h.Frame(12); // every opening animation has ended
    guitest::SetDemoValues();
    vertex play = h.Centre("Demo.Play");
    h.MoveMouse(play.x, play.y); // the Play button shows its highlight
    h.Frame(10);
    EXPECT_EQ(h.State("Demo.Play"), (unsigned)BUTTON_HOVER);
    std::vector<uint8_t> shot = h.CaptureFrame(kW, kH);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    std::string saved = ScreenshotFolder() + "/gui_demo_screenshot.png";
    ASSERT_TRUE(SavePng(saved, shot, kW, kH));
    std::string reference = kDataDir + "reference.png";
    if (std::getenv("QX_UPDATE_GUI_REFERENCE"))
    {
        ASSERT_TRUE(guitest::WritePngFile(reference, shot, kW, kH));
        GTEST_SKIP() << "reference written to " << reference;
    }
    // Something was drawn: the picture is not one flat colour.
    size_t lit = 0;
    for (size_t i = 0; i < shot.size(); i += 4)
        lit += (shot[i] + shot[i + 1] + shot[i + 2]) > 150;
    EXPECT_GT(lit, (size_t)kW * kH / 50);

    std::vector<uint8_t> ref;
    unsigned rw = 0, rh = 0;
    ASSERT_TRUE(guitest::ReadPngFile(reference, ref, rw, rh)) << "missing reference " << reference;
    ASSERT_EQ(rw, kW);
    ASSERT_EQ(rh, kH);
    double mean = 0, bad = 0;
    Compare(shot, ref, mean, bad);
    EXPECT_LT(mean, 3.0) << "see " << saved;
    EXPECT_LT(bad, 0.01) << "see " << saved;
}

} // namespace
