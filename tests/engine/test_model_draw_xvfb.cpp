// 3D objects drawn under a real GL context with back faces culled: the writer's primitives face the
// viewer, textures are sampled the right way up, animation frames move the drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlKit.h"
#include "ModelKit.h"
#include "engine/FileSys.h"
#include "engine/Res.h"
#include "res_fixtures.h"

using namespace resfix;

namespace
{

const int kW = 400, kH = 300; // 150 pixels per virtual unit

class DrawTest : public ::testing::Test
{
  protected:
    // The window stays until the process ends (see OpenBareGlWindow).
    static void SetUpTestSuite() { ok_ = OpenBareGlWindow(kW, kH, "model test"); }

    void SetUp() override
    {
        if (!ok_) GTEST_SKIP() << "no GL context";
        std::string src =
            "model quad pickable\nanim idle\n  quad -0.5 -0.5 0.5 0.5 z 1\n"
            "anim slide 3\n  copy idle\n  translate 0 0 0\n  translate 0.5 0 0\n  translate 1 0 0\n"
            "model panel\nanim idle\n  panel -0.6 -0.3 0.6 0.3 0.1 z 1\n"
            "model disc\nanim idle\n  disc 0 0 0.4 z 1\n"
            "model ring\nanim idle\n  ring 0 0 0.2 0.4 z 1\n"
            "model box\nanim idle\n  box -0.4 -0.4 0 0.4 0.4 0.5\n"
            "model cylinder\nanim idle\n  cylinder 0 0 0.4 0 0.5\n";
        std::vector<modelkit::Model> models;
        std::string err;
        ASSERT_TRUE(modelkit::Parse(src, models, err)) << err;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(modelkit::Write(models, bytes, err)) << err;
        WriteFile(dir / "models.dma", std::string(bytes.begin(), bytes.end()));
        // Texture: top half red, bottom half green (v = 0 is the top row).
        std::vector<uint8_t> px(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                uint8_t* p = &px[(y * 32 + x) * 4];
                p[0] = y < 16 ? 255 : 0;
                p[1] = y < 16 ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        WriteFile(dir / "tex.png", EncodePng(32, 32, 4, px));
        // A 2 x 2 RGB image: rows of 6 bytes, which GL reads right only with an unpack alignment of 1.
        WriteFile(dir / "rgb.png", EncodePng(2, 2, 3, {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0}));
        WriteFile(dir / "Quandrix.xml",
                  StartupXml(dir.path(),
                             {{"", {{"MODELS", "models.dma"}, {"TEX", "tex.png"}, {"RGB", "rgb.png"}}}}));
        ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
        RES.Init();
        UseGameGlState(kW, kH);
        ANIM_CLOCK = {1000, 1.0f / 35, 1.0f / 35};
    }
    void TearDown() override
    {
        RES.Release();
        FILESYS.Release();
    }
    void Clear() { ClearToBlack(); }
    // RGB at the virtual point (x, y).
    std::vector<int> At(float x, float y)
    {
        glFinish();
        int px = (int)((x + kW / 300.0f) * 150), py = (int)((y + 1) * 150);
        unsigned char c[4];
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
        return {c[0], c[1], c[2]};
    }
    bool Lit(float x, float y)
    {
        std::vector<int> c = At(x, y);
        return c[0] + c[1] + c[2] > 200;
    }

    TempDir dir;
    static bool ok_;
};

bool DrawTest::ok_ = false;

TEST_F(DrawTest, PrimitivesFaceTheViewer)
{
    for (const char* part : {"quad", "panel", "disc", "ring", "box", "cylinder"})
    {
        object3D o("MODELS", part, "TEX");
        ASSERT_EQ(o.kind, (unsigned)OBJ_MODEL_TEXTURE) << part;
        o.SetAnimation("idle", 4, 0);
        Clear();
        o.Draw();
        EXPECT_TRUE(Lit(0.3f, 0.1f)) << part;  // inside every shape
        EXPECT_FALSE(Lit(1.0f, 0.8f)) << part; // outside every shape
    }
    object3D ring("MODELS", "ring", "TEX");
    ring.SetAnimation("idle", 4, 0);
    Clear();
    ring.Draw();
    EXPECT_FALSE(Lit(0, 0)) << "the ring's hole";
}

TEST_F(DrawTest, TextureTopIsDrawnAtTheTop)
{
    object3D o("MODELS", "quad", "TEX");
    o.SetAnimation("idle", 4, 0);
    Clear();
    o.Draw();
    std::vector<int> top = At(0, 0.3f), bottom = At(0, -0.3f);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[1], 50);
    EXPECT_GT(bottom[1], 200);
    EXPECT_LT(bottom[0], 50);
}

TEST_F(DrawTest, SmallRgbTextureRowsAreReadUnpadded)
{
    object3D o("MODELS", "quad", "RGB");
    ASSERT_EQ(o.kind, (unsigned)OBJ_MODEL_TEXTURE);
    o.SetAnimation("idle", 4, 0);
    Clear();
    o.Draw();
    std::vector<int> top = At(0, 0.45f), bottom = At(0, -0.45f);
    EXPECT_GT(top[0], 180);
    EXPECT_LT(top[1], 80);
    EXPECT_GT(bottom[1], 180);
    EXPECT_LT(bottom[0], 80);
}

TEST_F(DrawTest, ColourAndNormalArraysLeftOnElsewhereDoNotReachAMesh)
{
    // The avatar draws with colour and normal arrays and may leave them on with a short colour
    // pointer; a mesh drawn after it uses only its own positions and coordinates.
    static const float blue[3 * 4] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    static const float normals[3 * 3] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, blue);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals);
    object3D o("MODELS", "quad", "TEX");
    ASSERT_EQ(o.kind, (unsigned)OBJ_MODEL_TEXTURE);
    o.SetAnimation("idle", 4, 0);
    Clear();
    o.Draw();
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    // Texture times white: red on top, green below, no blue from the stale colours.
    std::vector<int> top = At(0, 0.3f), bottom = At(0, -0.3f);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 50);
    EXPECT_GT(bottom[1], 200);
    EXPECT_LT(bottom[2], 50);
    glColor4f(1, 1, 1, 1);
}

TEST_F(DrawTest, PositionScaleAndAnimationFrames)
{
    object3D o("MODELS", "quad", "TEX");
    o.SetPosition(vertex(-0.8f, 0, 0));
    o.SetScale(vertex(0.5f, 0.5f, 1));
    o.SetAnimation("slide", 1, 0);
    Clear();
    o.Draw(); // frame 0
    EXPECT_TRUE(Lit(-0.8f, 0));
    EXPECT_FALSE(Lit(-0.3f, 0));
    ++ANIM_CLOCK.frame;
    o.Draw(); // advances to frame 1 after drawing frame 0 again
    ++ANIM_CLOCK.frame;
    Clear();
    o.Draw(); // frame 1: moved by 0.5 x 0.5
    EXPECT_FALSE(Lit(-0.8f, 0));
    EXPECT_TRUE(Lit(-0.55f, 0));
    // Without a texture nothing is drawn.
    object3D bare("MODELS", "quad", "NO_TEX");
    bare.SetAnimation("idle", 4, 0);
    Clear();
    bare.Draw();
    EXPECT_FALSE(Lit(0, 0));
}

} // namespace
