// Model archives through the writer and the loader, bad archives refused, 3D object animation and
// picking by the mouse point.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ModelKit.h"
#include "engine/FileSys.h"
#include "engine/Res.h"
#include "res_fixtures.h"

using namespace resfix;

namespace
{

// A one-mesh quad model without an area, used as the base of byte-level damage.
std::vector<uint8_t> QuadArchive()
{
    // One quad of 4 positions and 2 triangles. No translation, rotation or scale is set here, yet
    // the written archive holds one of each; the byte offsets in
    // DamagedArchivesAreRefusedOrBounded depend on that, so a change to this model moves them.
    modelkit::Model m;
    m.name = "body";
    modelkit::Anim a;
    a.name = "idle";
    a.meshes.emplace_back();
    modelkit::AddQuad(a.meshes[0], -1, -1, 1, 1, 0);
    m.anims.push_back(a);
    std::vector<uint8_t> out;
    std::string err;
    EXPECT_TRUE(modelkit::Write({m}, out, err)) << err;
    return out;
}

// Writes v as a little-endian number at offset at.
void Patch32(std::vector<uint8_t>& d, size_t at, uint32_t v)
{
    // Lowest byte first whatever the host's byte order: 1000 (0x3E8) is stored as E8 03 00 00. The
    // four bytes from at must already exist, since d is not grown.
    for (int i = 0; i < 4; ++i)
        d[at + i] = (uint8_t)(v >> (8 * i));
}

// The game's standard button: a pickable body with idle, open and close, and a highlight.
std::vector<modelkit::Model> ButtonModels()
{
    // The object tests rely on these numbers: open has 10 frames with a scale ramp of 10 keys,
    // close has 4 frames but only 2 translation keys ending at (2, 0, 0), and the body's area is
    // (-0.5, -0.25) to (0.5, 0.25). In flip, the line "same" makes a mesh that repeats the one
    // before it.
    std::string src =
        "model body pickable\n"
        "anim idle\n  panel -0.5 -0.25 0.5 0.25 0.1 seg 3\n"
        "anim open 10\n  copy idle\n  ramp scale 0 0 1 1 1 1 10\n"
        "anim close 4\n  copy idle\n  ramp translate 0 0 0 2 0 0 2\n"
        "anim flip 3\n  copy idle\n  same\n  mesh\n  quad 0 0 1 1\n  rotate 0 0 0 1\n  rotate 90 0 0 1\n"
        "model highlight\n"
        "anim idle\n  quad -0.5 -0.25 0.5 0.25 z 0.5 uv 0 0.5 1 1\n";
    std::vector<modelkit::Model> models;
    std::string err;
    EXPECT_TRUE(modelkit::Parse(src, models, err)) << err;
    return models;
}

// Holds the temporary directory and the list of files for the startup XML. A test that loads by
// label calls AddBytes for each archive and then Start; tests that only parse text or load from
// memory skip Start.
struct ModelTest : ::testing::Test
{
    TempDir dir;
    std::vector<StartFile> files;

    // Has to run before Start, which writes the collected list into the startup XML. The label
    // also serves as the file name.
    void AddBytes(const std::string& label, const std::vector<uint8_t>& b)
    {
        WriteFile(dir / label, std::string(b.begin(), b.end()));
        files.push_back({label, label});
    }
    void Start()
    {
        WriteFile(dir / "TEX", MakePng(8, 8, 6));
        files.push_back({"TEX", "TEX"});
        WriteFile(dir / "Quandrix.xml", StartupXml(dir.path(), {{"", files}}));
        ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
        RES.Init();
        // The clock is global and Tick advances it, so it is set afresh here to keep one test's
        // ticks out of the next.
        ANIM_CLOCK = {100, 1.0f / 35, 1.0f / 35};
    }
    // Runs after the test body has returned, so object3D locals are already destroyed while RES
    // was still up. The order is the reverse of Start, and dir, a member, is deleted later still.
    // It also runs for tests that never called Start.
    void TearDown() override
    {
        RES.Release();
        FILESYS.Release();
    }
    // One drawn frame of the video clock.
    void Tick() { ++ANIM_CLOCK.frame; }
};

TEST_F(ModelTest, ButtonRoundTripsThroughWriterAndLoader)
{
    std::vector<uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(modelkit::Write(ButtonModels(), bytes, err)) << err;
    AddBytes("MDL", bytes);
    Start();
    model3D* body = (model3D*)RES.Load("MDL", RES_MODEL, (void*)"body");
    ASSERT_NE(body, nullptr) << RES.GetError();
    EXPECT_STREQ(body->name, "MDL|body");
    ASSERT_NE(body->bbox, nullptr);
    EXPECT_FLOAT_EQ(body->bbox->min.x, -0.5f);
    EXPECT_FLOAT_EQ(body->bbox->max.y, 0.25f);
    ASSERT_EQ(body->animations.count, 4u);
    animation* open = body->FindAnimation("open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->frames, 10u);
    // The ramp's 10 keys include both ends, from (0, 0, 1) to (1, 1, 1), so the last key is
    // exactly 1.
    EXPECT_EQ(open->scales.count, 10u);
    EXPECT_FLOAT_EQ(open->scales[9].x, 1.0f);
    // A panel with 3 segments per corner: a fan of 16 triangles, expanded to 48 vertices.
    EXPECT_EQ(open->meshes[0].count, 48u);
    EXPECT_EQ(open->meshes[0].primitive, (unsigned)MESH_TRIANGLES);
    animation* flip = body->FindAnimation("flip");
    ASSERT_NE(flip, nullptr);
    ASSERT_EQ(flip->meshes.count, 3u);
    // Mesh 1 repeats mesh 0 (its arrays and count); mesh 2 is a quad of its own.
    EXPECT_EQ(flip->meshes[1].positions, flip->meshes[0].positions);
    EXPECT_EQ(flip->meshes[1].count, flip->meshes[0].count);
    // A repeated mesh borrows the arrays of mesh 0 and owns none, which keeps them from being
    // freed twice.
    EXPECT_EQ(flip->meshes[1].owns, 0u);
    EXPECT_EQ(flip->meshes[2].count, 6u);
    EXPECT_FLOAT_EQ(flip->rotations[1].angle, 90.0f);
    model3D* hl = (model3D*)RES.Load("MDL", RES_MODEL, (void*)"highlight");
    ASSERT_NE(hl, nullptr);
    EXPECT_EQ(hl->bbox, nullptr);
    const mesh& q = hl->animations[0].meshes[0];
    // The loader expands indices into plain vertices: 2 triangles give 6, though the quad has 4
    // corners.
    ASSERT_EQ(q.count, 6u);
    // First triangle: top left, bottom left, bottom right; v runs down the image.
    EXPECT_FLOAT_EQ(q.positions[0].x, -0.5f);
    EXPECT_FLOAT_EQ(q.positions[0].y, 0.25f);
    EXPECT_FLOAT_EQ(q.positions[0].z, 0.5f);
    EXPECT_FLOAT_EQ(q.coords[0].y, 0.5f);
    EXPECT_FLOAT_EQ(q.coords[1].y, 1.0f);
    // Cache keys: the same part twice is shared, a missing part is an error.
    EXPECT_EQ(RES.Load("MDL", RES_MODEL, (void*)"body"), body);
    EXPECT_EQ(body->refs, 2u);
    // The failed load must leave the references of body alone; the two frees below match the two
    // successful loads.
    EXPECT_EQ(RES.Load("MDL", RES_MODEL, (void*)"nothing"), nullptr);
    EXPECT_STREQ(RES.GetError(), "<MDL|nothing> model not loaded.");
    RES.Free(body);
    RES.Free(body);
    RES.Free(hl);
    // The dump prints the archive back.
    std::string dump;
    ASSERT_TRUE(modelkit::Dump(bytes.data(), bytes.size(), dump, err));
    EXPECT_NE(dump.find("anim open  frames 10"), std::string::npos) << dump;
}

TEST_F(ModelTest, SameModelInTwoArchivesGivesTwoEntries)
{
    // Both archives hold the same bytes and the same model name, so only the archive label in the
    // key can tell the entries apart.
    AddBytes("M1", QuadArchive());
    AddBytes("M2", QuadArchive());
    Start();
    resnode* a = RES.Load("M1", RES_MODEL, (void*)"body");
    resnode* b = RES.Load("M2", RES_MODEL, (void*)"body");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    RES.Free(a);
    RES.Free(b);
}

TEST_F(ModelTest, DamagedArchivesAreRefusedOrBounded)
{
    const std::vector<uint8_t> base = QuadArchive();
    // The offsets below follow this layout: animation count 0, name 4, frame count 68, mesh count
    // 72, position count 76 with 4 x 12 bytes, triangle count 128 with 6 x 2, coordinate count 144
    // with 4 x 8, coordinate triangles 180 with 6 x 2, translations 196, rotations 212, scales
    // 232. The directory starts at 248 with its count, a 64-byte name field at 252 whose last byte
    // is the area flag, and the data offset at 316. The final 4 bytes, at 320, hold the
    // directory's own offset.
    ASSERT_EQ(base.size(), 324u);
    struct Case
    {
        const char* what;
        size_t at;
        uint32_t value;
        bool loads;
    };
    // A count of 0 for positions or coordinates means "share the previous mesh", which a first
    // mesh cannot do. The huge counts also test size arithmetic: 0x20000000 positions of 12 bytes
    // are 6 GiB, more than 32 bits can hold. Likewise 0xFFFFFFF0 plus a small size wraps round to
    // a small offset in 32 bits.
    std::vector<Case> cases = {
        {"no animations", 0, 0, false},
        {"huge animation count", 0, 0xFFFFFFFF, false},
        {"frame count 0 taken as 1", 68, 0, true},
        {"no meshes", 72, 0, false},
        {"huge mesh count", 72, 0x40000000, false},
        {"first mesh shares positions", 76, 0, false},
        {"huge position count", 76, 0x20000000, false},
        {"huge triangle count", 128, 1000000, false},
        {"first mesh shares coordinates", 144, 0, false},
        {"more coordinate triangles", 180, 3, false},
        {"no translations", 196, 0, false},
        {"no rotations", 212, 0, false},
        {"no scales", 232, 0, false},
        {"huge directory count", 248, 1000, false},
        {"directory outside", 320, 5000, false},
        {"directory offset wraps", 320, 0xFFFFFFF0, false},
        {"data offset outside", 316, 400, false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so just one field is damaged at a time.
        std::vector<uint8_t> d = base;
        Patch32(d, c.at, c.value);
        model3D* m = RES.LoadDMAFromMemory(d.data(), d.size(), "body", "k");
        EXPECT_EQ(m != nullptr, c.loads) << c.what;
        if (m && c.at == 68)
        {
            EXPECT_EQ(m->animations[0].frames, 1u);
        }
        // For a refused archive m is null here, so Free has to accept null. The truncation loop
        // below relies on the same.
        RES.Free(m);
    }
    // Fewer coordinate triangles than position triangles: the smaller count is drawn.
    {
        std::string b;
        Put32(b, 1);
        b += std::string("idle") + std::string(60, '\0');
        Put32(b, 1);
        Put32(b, 1);
        Put32(b, 4);
        for (int i = 0; i < 12; ++i)
            PutF(b, (float)i);
        // Two position triangles against the single coordinate triangle written below: the drawn
        // count is 1 x 3 = 3 vertices, not 6.
        Put32(b, 2);
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            Put16(b, i);
        Put32(b, 4);
        for (int i = 0; i < 8; ++i)
            PutF(b, 0.5f);
        Put32(b, 1);
        for (uint16_t i : {0, 1, 2})
            Put16(b, i);
        Put32(b, 1);
        for (int i = 0; i < 3; ++i)
            PutF(b, 0);
        Put32(b, 1);
        for (int i = 0; i < 4; ++i)
            PutF(b, 0);
        Put32(b, 1);
        for (int i = 0; i < 3; ++i)
            PutF(b, 1);
        // Taken before the directory is appended, so it is the offset of the directory's count. It
        // is written again as the last 4 bytes, where the loader looks for it.
        uint32_t dir = (uint32_t)b.size();
        Put32(b, 1);
        // 4 + 59 characters fill the 63 bytes for the name, and the last zero is the flag byte: no
        // area. The data offset 0 that follows points at the animation count at the start of b.
        b += std::string("body") + std::string(59, '\0') + '\0';
        Put32(b, 0);
        Put32(b, dir);
        model3D* m = RES.LoadDMAFromMemory((const unsigned char*)b.data(), b.size(), "body", "k");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->animations[0].meshes[0].count, 3u);
        RES.Free(m);
    }
    // A second mesh with more triangles that shares the first one's 3 coordinates draws only 3.
    {
        std::string b;
        Put32(b, 1);
        b += std::string("idle") + std::string(60, '\0');
        // The frame count, then the mesh count.
        Put32(b, 2);
        Put32(b, 2);
        Put32(b, 3);
        for (int i = 0; i < 9; ++i)
            PutF(b, (float)i);
        Put32(b, 1);
        for (uint16_t i : {0, 1, 2})
            Put16(b, i);
        Put32(b, 3);
        for (int i = 0; i < 6; ++i)
            PutF(b, 0.5f);
        Put32(b, 1);
        for (uint16_t i : {0, 1, 2})
            Put16(b, i);
        Put32(b, 4);
        for (int i = 0; i < 12; ++i)
            PutF(b, (float)i);
        Put32(b, 2);
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            Put16(b, i);
        // The 0 stands for the whole coordinate block: no coordinates, triangle count or indices
        // follow it, and the next number is already the translation count.
        Put32(b, 0); // coordinates of the first mesh
        Put32(b, 1);
        for (int i = 0; i < 3; ++i)
            PutF(b, 0);
        Put32(b, 1);
        for (int i = 0; i < 4; ++i)
            PutF(b, 0);
        Put32(b, 1);
        for (int i = 0; i < 3; ++i)
            PutF(b, 1);
        uint32_t dir = (uint32_t)b.size();
        Put32(b, 1);
        b += std::string("body") + std::string(59, '\0') + '\0';
        Put32(b, 0);
        Put32(b, dir);
        model3D* m = RES.LoadDMAFromMemory((const unsigned char*)b.data(), b.size(), "body", "k");
        ASSERT_NE(m, nullptr);
        const animation& a = m->animations[0];
        EXPECT_EQ(a.meshes[1].coords, a.meshes[0].coords);
        // Its own positions would give 6 vertices, but the shared array holds only 3 coordinates;
        // drawing 6 would read past its end.
        EXPECT_EQ(a.meshes[1].count, 3u);
        RES.Free(m);
    }
    // An index outside the positions.
    std::vector<uint8_t> d = base;
    // The low byte of the first position index. With 4 positions the valid indices are 0 to 3.
    d[132] = 9;
    EXPECT_EQ(RES.LoadDMAFromMemory(d.data(), d.size(), "body", "k"), nullptr);
    // A name filling its whole field is compared within the field only.
    d = base;
    // Covers the 63 name bytes and the flag byte, leaving no terminating zero in the field. An
    // unbounded comparison would run on into the data offset.
    memset(&d[252], 'x', 64);
    std::string longname(63, 'x');
    EXPECT_EQ(RES.LoadDMAFromMemory(d.data(), d.size(), "body", "k"), nullptr);
    model3D* m = RES.LoadDMAFromMemory(d.data(), d.size(), longname.c_str(), "k");
    EXPECT_NE(m, nullptr); // the flag byte was overwritten with 'x': no area
    if (m)
    {
        EXPECT_EQ(m->bbox, nullptr);
    }
    RES.Free(m);
    // Every truncation fails cleanly.
    for (size_t n = 0; n < base.size(); ++n)
    {
        model3D* t = RES.LoadDMAFromMemory(base.data(), n, "body", "k");
        RES.Free(t);
    }
    // Neither the refused loads nor the freed ones may leave a model in the resource list.
    EXPECT_EQ(RES.head[RES_MODEL], nullptr);
}

TEST_F(ModelTest, WriterRefusesWhatTheEngineCannotDraw)
{
    std::string err;
    std::vector<modelkit::Model> models;
    // There is no earlier mesh in the animation for "same" to repeat.
    EXPECT_FALSE(modelkit::Parse("model a\nanim idle\nsame\n", models, err));
    EXPECT_FALSE(
        modelkit::Parse("model a\nanim idle\nquad 0 0 1 1\nmodel a\nanim idle\nquad 0 0 1 1\n", models, err));
    EXPECT_NE(err.find("twice"), std::string::npos) << err;
    EXPECT_FALSE(modelkit::Parse("model a\nanim idle\n", models, err));
    EXPECT_FALSE(modelkit::Parse("model a\nanim idle\nquad 0 0 1\n", models, err));
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
    // The axis (1, 1, 0) has a length of about 1.41; the rotations accepted in these tests have
    // axes of length 1.
    EXPECT_FALSE(modelkit::Parse("model a\nanim idle\nquad 0 0 1 1\nrotate 90 1 1 0\n", models, err));
    // 63 characters would fill the name bytes with no terminating zero before the flag byte. The
    // parser refuses such a name, although the loader can find one.
    EXPECT_FALSE(
        modelkit::Parse("model " + std::string(63, 'n') + "\nanim idle\nquad 0 0 1 1\n", models, err));
    EXPECT_TRUE(modelkit::Parse("model a bbox\nbbox 0 0 0 1 1 0\nanim idle\nbox 0 0 0 1 1 1\n"
                                "anim spin\ncopy idle\nramp rotate 0 360 0 1 0 5\ncylinder 0 0 1 0 1 seg 8\n",
                                models, err))
        << err;
    EXPECT_TRUE(models[0].has_bbox);
    // The line "anim spin" gives no frame count, so it comes from the 5 keys of the ramp.
    EXPECT_EQ(models[0].anims[1].frames, 5u);
}

// An object over the button body, placed and animated by the video clock.
struct ObjectTest : ModelTest
{
    // Calls Start itself, so tests on this fixture must not, and can construct objects at once.
    void SetUp() override
    {
        std::vector<uint8_t> bytes;
        std::string err;
        ASSERT_TRUE(modelkit::Write(ButtonModels(), bytes, err)) << err;
        AddBytes("MDL", bytes);
        Start();
    }
};

TEST_F(ObjectTest, LoadsModelAndTextureThroughTheCache)
{
    object3D o("MDL", "body", "TEX");
    EXPECT_EQ(o.kind, (unsigned)OBJ_MODEL_TEXTURE);
    object3D no_tex("MDL", "body", "NONE");
    EXPECT_EQ(no_tex.kind, (unsigned)OBJ_MODEL);
    object3D none("MDL", "missing", "TEX");
    EXPECT_EQ(none.kind, (unsigned)OBJ_EMPTY);
    EXPECT_EQ(none.Draw(), 0);
    // Held by o and no_tex. A missing texture still leaves an object its model, while the object
    // with the missing part holds no reference.
    EXPECT_EQ(o.model->refs, 2u);
}

TEST_F(ObjectTest, CopiesOutliveTheObjectTheyCopy)
{
    // A copy of a cached object keeps the model and texture alive after the original is gone.
    auto o = std::make_unique<object3D>("MDL", "body", "TEX");
    object3D copy(o.get());
    EXPECT_EQ(copy.kind, (unsigned)OBJ_COPY);
    model3D* m = o->model;
    o.reset();
    // The reference left is the copy's own; without it the model would have been freed with o and
    // m would dangle.
    EXPECT_EQ(m->refs, 1u);
    EXPECT_NE(copy.model->FindAnimation("idle"), nullptr);
    // The same for an object built from a mesh, whose model lives outside the cache.
    mesh quad;
    quad.Init(1, MESH_QUADS, nullptr);
    quad.AddVertex(vertex(0, 0, 0), vertex2D(0, 0));
    area box(vertex(-1, -1, 0), vertex(1, 1, 0));
    auto p = std::make_unique<object3D>(&quad, nullptr, &box);
    EXPECT_EQ(p->kind, (unsigned)OBJ_PRIVATE);
    auto c1 = std::make_unique<object3D>(p.get());
    object3D c2(p.get());
    // The original goes first, then one of the copies. The model must survive until its last
    // holder, c2, is gone.
    p.reset();
    c1.reset();
    ASSERT_NE(c2.model, nullptr);
    EXPECT_NE(c2.model->FindAnimation("idle"), nullptr);
    EXPECT_EQ(c2.model->animations[0].meshes[0].count, 1u);
    EXPECT_TRUE(c2.CheckCollision(vertex(0, 0, 0), nullptr));
}

TEST_F(ObjectTest, PlayOnceHoldsTheLastFrame)
{
    object3D o("MDL", "body", "TEX");
    // The second argument is the mode. As these tests show: 0 stands still, 1 plays once and holds
    // the last frame, 2 plays once and drops the animation, 3 plays once and bakes the last
    // translation into the position, 4 loops, 5 plays once backwards.
    o.SetAnimation("open", 1, 0);
    int steps = 0;
    while (o.frame < 9 && steps < 50)
    {
        Tick();
        // Results seen in these tests: 1 for the first step after SetAnimation, 4 for later steps,
        // 2 when the end is reached or the loop wraps, 3 when the frame does not move. Draw passes
        // the same result on.
        int r = o.UpdateAnimation();
        EXPECT_EQ(r, steps == 0 ? 1 : 4);
        ++steps;
    }
    // Going from frame 0 to frame 9 takes 9 steps; the limit of 50 only ends the loop if the frame
    // stops advancing.
    EXPECT_EQ(steps, 9);
    Tick();
    EXPECT_EQ(o.UpdateAnimation(), 2);
    EXPECT_TRUE(o.stopped);
    Tick();
    EXPECT_EQ(o.UpdateAnimation(), 2);
    EXPECT_EQ(o.frame, 9u);
}

TEST_F(ObjectTest, AtMostOneStepPerDrawnFrame)
{
    object3D o("MDL", "body", "TEX");
    o.SetAnimation("open", 1, 0);
    Tick();
    EXPECT_EQ(o.Draw(), 1);
    EXPECT_EQ(o.Draw(), 3); // the same video frame
    EXPECT_EQ(o.frame, 1u);
    // A slow animation waits for its period.
    o.SetAnimation("open", 1, 10);
    Tick();
    EXPECT_EQ(o.UpdateAnimation(), 3);
    for (int i = 0; i < 2; ++i)
    {
        Tick();
        o.UpdateAnimation();
    }
    Tick();
    EXPECT_EQ(o.UpdateAnimation(), 1);
}

TEST_F(ObjectTest, LoopBackwardsDropAndBake)
{
    object3D o("MDL", "body", "TEX");
    o.SetAnimation("close", 4, 0); // 4 frames, looped
    int r = 0;
    for (int i = 0; i < 4; ++i)
    {
        Tick();
        r = o.UpdateAnimation();
    }
    EXPECT_EQ(r, 2); // wrapped
    EXPECT_EQ(o.frame, 0u);
    o.SetAnimation("close", 5, 0);
    // Backwards play starts at the last of the 4 frames, so 3 steps reach frame 0 and the next
    // update stops there.
    EXPECT_EQ(o.frame, 3u);
    Tick();
    EXPECT_EQ(o.UpdateAnimation(), 1);
    for (int i = 0; i < 2; ++i)
    {
        Tick();
        o.UpdateAnimation();
    }
    EXPECT_EQ(o.frame, 0u);
    Tick();
    EXPECT_EQ(o.UpdateAnimation(), 2);
    EXPECT_TRUE(o.stopped);
    // Three steps reach frame 3; the fourth update runs past the end and drops the animation,
    // after which Draw returns 0.
    o.SetAnimation("close", 2, 0);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
        o.UpdateAnimation();
    }
    EXPECT_EQ(o.anim, nullptr);
    EXPECT_EQ(o.Draw(), 0);
    // Mode 3 bakes the last translation (2, 0, 0) through SetPosition: the world area follows.
    o.SetPosition(vertex(1, 0, 0));
    o.SetAnimation("close", 3, 0);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
        o.UpdateAnimation();
    }
    // 1 from SetPosition plus the baked 2. The frame returns to 0, whose translation is 0, so the
    // shift is not applied twice. The area's left edge moves along: 3 - 0.5 = 2.5.
    EXPECT_FLOAT_EQ(o.pos.x, 3.0f);
    EXPECT_EQ(o.frame, 0u);
    EXPECT_TRUE(o.stopped);
    EXPECT_FLOAT_EQ(o.world.min.x, 2.5f);
    // Unknown names stop the object but keep its animation; a null name drops it.
    o.SetAnimation("idle", 4, 0);
    animation* idle = o.anim;
    o.SetAnimation("nope", 4, 0);
    EXPECT_EQ(o.anim, idle);
    EXPECT_TRUE(o.stopped);
    o.SetAnimation(nullptr, 4, 0);
    EXPECT_EQ(o.anim, nullptr);
    // Static mode.
    o.SetAnimation("open", 0, 0);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.UpdateAnimation(), 3);
    // Changing the mode alone sets the stopped object going again, towards the last of its 10
    // frames.
    o.SetAnimMode(1);
    EXPECT_FALSE(o.stopped);
    EXPECT_EQ(o.target, 9u);
}

TEST_F(ObjectTest, PickingByTheMousePoint)
{
    object3D a("MDL", "body", "TEX"); // area (-0.5, -0.25) .. (0.5, 0.25)
    object3D b("MDL", "body", "TEX");
    a.SetScale(vertex(2, 2, 1));    // (-1, -0.5) .. (1, 0.5)
    b.SetPosition(vertex(0, 1, 0)); // (-0.5, 0.75) .. (0.5, 1.25)
    struct Case
    {
        float x, y;
        bool in_a, in_b;
    };
    // Points exactly on an edge miss: x = 1 and y = 0.5 for a, x = 0.5 for b. The point (0, 0.6)
    // lies in the gap between the top of a at 0.5 and the bottom of b at 0.75.
    Case cases[] = {
        {0, 0, true, false}, {0.99f, 0.49f, true, false}, {1, 0, false, false},       {0, 0.5f, false, false},
        {0, 1, false, true}, {0.5f, 1, false, false},     {-0.4f, 1.2f, false, true}, {0, 0.6f, false, false},
    };
    for (const Case& c : cases)
    {
        // The z of 50 is far outside the flat area and must make no difference: only x and y
        // count.
        EXPECT_EQ(a.CheckCollision(vertex(c.x, c.y, 50)), c.in_a) << c.x << "," << c.y;
        EXPECT_EQ(b.CheckCollision(vertex(c.x, c.y, 0)), c.in_b) << c.x << "," << c.y;
    }
    vertex rel;
    EXPECT_TRUE(a.CheckCollision(vertex(0.5f, 0.25f, 0), &rel));
    // The hit as a fraction of the scaled area, from its lower left corner: (0.5 + 1) / 2 = 0.75
    // across and (0.25 + 0.5) / 1 = 0.75 up.
    EXPECT_FLOAT_EQ(rel.x, 0.75f);
    EXPECT_FLOAT_EQ(rel.y, 0.75f);
    // A part without an area is never hit.
    object3D h("MDL", "highlight", "TEX");
    EXPECT_FALSE(h.CheckCollision(vertex(0, 0, 0)));
}

} // namespace
