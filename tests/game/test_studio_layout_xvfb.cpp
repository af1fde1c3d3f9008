// The studio's layout over the game's own data at every window size it offers: the game screen with
// three seated contestants (the longest name, a negative and a six-figure score), the longest category
// names and the biggest values is drawn in a real window, and every text on it stays inside its
// panel (the screen, plate or podium it is printed on) and inside the window. The pictures are saved
// as studio-layout-<width>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Screenshots.h"
#include "engine/GUI.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_text.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"
#include "studio_scene.h"

namespace
{

// The virtual screen: x from -4/3 to 4/3, y from -1 to 1.
constexpr float kHalfW = 4.0f / 3.0f, kHalfH = 1.0f, kSlack = 1e-4f;

struct Box
{
    float x0, y0, x1, y1;
    float z = 0; // depth of a panel (drawn in depth order)
    bool Holds(const Box& b) const
    {
        return b.x0 >= x0 - kSlack && b.x1 <= x1 + kSlack && b.y0 >= y0 - kSlack && b.y1 <= y1 + kSlack;
    }
    bool Holds(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

std::string Str(const Box& b)
{
    return "(" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") - (" + std::to_string(b.x1) + ", " +
           std::to_string(b.y1) + ")";
}

// Where a text control's lines are drawn: its font's line height and widths, its body's scale, its
// alignment about its position.
Box Extent(ctrl_text* t)
{
    const vertex p = t->body->pos;
    const float s = t->body->scale.x;
    const float w = TXT.LineLength(t->text_value, t->fnt) * s;
    const float line = t->fnt->size * t->fnt->height * t->format.spacing * t->body->scale.y;
    const uint32_t n =
        t->format.lines ? std::min(t->format.lines, t->text_value->lines.count) : t->text_value->lines.count;
    const float h = line * (float)n;
    float x0 = p.x, y1 = p.y;
    if (t->format.halign == 2) x0 = p.x - w / 2;
    if (t->format.halign == 3) x0 = p.x - w;
    if (t->format.valign == 2) y1 = p.y + h / 2;
    if (t->format.valign == 3) y1 = p.y + h;
    return {x0, y1 - h, x0 + w, y1};
}

// A control's drawn area: its model's area when it has one, else the extent of the mesh it shows.
bool Area(control* c, Box& b)
{
    if (!c || !c->body || !c->body->model) return false;
    const object3D* o = c->body;
    if (o->model->bbox)
        b = {o->world.min.x, o->world.min.y, o->world.max.x, o->world.max.y};
    else
    {
        if (!o->anim || !o->anim->meshes.count) return false;
        const mesh& m = o->anim->meshes.data[std::min(o->frame, o->anim->meshes.count - 1)];
        if (!m.positions || !m.count) return false;
        b = {1e9f, 1e9f, -1e9f, -1e9f};
        for (unsigned i = 0; i < m.count; i++)
        {
            b.x0 = std::min(b.x0, m.positions[i].x * o->scale.x + o->pos.x);
            b.x1 = std::max(b.x1, m.positions[i].x * o->scale.x + o->pos.x);
            b.y0 = std::min(b.y0, m.positions[i].y * o->scale.y + o->pos.y);
            b.y1 = std::max(b.y1, m.positions[i].y * o->scale.y + o->pos.y);
        }
    }
    b.z = o->pos.z;
    return b.x1 > b.x0 && b.y1 > b.y0;
}

bool Shown(control* c)
{
    return c && c->IsLoaded() && !c->HasFlags(CTRL_HIDDEN | CTRL_EXCLUDED | CTRL_NOT_DRAWN);
}

// Every shown control of a group and of the groups attached to its controls.
void Collect(group* g, std::vector<control*>& out)
{
    if (!g) return;
    for (unsigned i = 0; i < g->count; i++)
    {
        control* c = g->controls[i];
        if (!Shown(c)) continue;
        out.push_back(c);
        if (c->attached) Collect(c->attached, out);
    }
}

// Checks every shown text of the current screen against its panel and the window; the number of
// texts checked.
int CheckTexts()
{
    std::vector<control*> shown;
    Collect(GUI.current, shown);
    // The panels: the drawn areas of the screen's controls that are not texts, the board's screens
    // among them (the board draws them itself); the board's own area is the bank, and the set behind
    // everything is the window itself, neither is a panel.
    std::vector<Box> panels;
    const control* not_panels[] = {SlotControl(GAME_SCREEN, slot::GAME_SCREEN::BOARD),
                                   SlotControl(GAME_SCREEN, slot::GAME_SCREEN::ROUND_SCENE),
                                   SlotControl(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE)};
    for (control* c : shown)
    {
        Box b;
        if (!dynamic_cast<ctrl_text*>(c) &&
            std::find(std::begin(not_panels), std::end(not_panels), c) == std::end(not_panels) && Area(c, b))
            panels.push_back(b);
    }
    for (unsigned i = 0; i < slot::BOARD_SCREENS::CELL_COUNT; i++)
    {
        Box b;
        if (Area(SlotControl(BOARD_SCREENS, slot::BOARD_SCREENS::CELL + i), b)) panels.push_back(b);
    }
    const Box window{-kHalfW, -kHalfH, kHalfW, kHalfH};
    int texts = 0;
    for (control* c : shown)
    {
        auto* t = dynamic_cast<ctrl_text*>(c);
        if (!t || !t->body || !t->fnt || !t->text_value || !t->text_value->lines.count) continue;
        if (TXT.LineLength(t->text_value, t->fnt) <= 0.0f) continue; // nothing printed
        texts++;
        const Box e = Extent(t);
        const std::string name = t->name ? t->name : "?";
        EXPECT_TRUE(window.Holds(e)) << name << " leaves the window: " << Str(e);
        // Its panel: the area drawn last under the text's position, before the text.
        const Box* panel = nullptr;
        for (const Box& b : panels)
            if (b.z < t->body->pos.z && b.Holds(t->body->pos.x, t->body->pos.y) && (!panel || b.z > panel->z))
                panel = &b;
        if (!panel)
        {
            ADD_FAILURE() << name << " is printed on no panel, at " << t->body->pos.x << ", "
                          << t->body->pos.y;
            continue;
        }
        EXPECT_TRUE(panel->Holds(e)) << name << " " << Str(e) << " leaves its panel " << Str(*panel);
    }
    return texts;
}

// One scene for the process: the window and the data stay up from one size to the next.
studio::Scene& TheScene()
{
    static studio::Scene scene;
    return scene;
}

class StudioLayout : public ::testing::TestWithParam<unsigned>
{
  protected:
    static void TearDownTestSuite() { TheScene().Shutdown(); }
};

TEST_P(StudioLayout, EveryTextStaysInsideItsPanelAndTheWindow)
{
    const unsigned w = GetParam(), h = w * 3 / 4;
    studio::Scene& scene = TheScene();
    ASSERT_TRUE(scene.Open(w, h, QX_DATA_DIR)) << scene.why();
    for (int i = 0; i < 10; i++)
        scene.Frame();
    const std::string shot = ScreenshotFolder() + "/studio-layout-" + std::to_string(w) + ".png";
    EXPECT_TRUE(scene.Capture(shot)) << shot;

    const int texts = CheckTexts();
    // The six category names, 30 values, three names and scores, the message bar and the round marker.
    EXPECT_GE(texts, 6 + 30 + 3 + 3 + 1 + 1);
    // The category tip over each header, as hovering the header shows it: its name stays on the tip.
    control* tip = SlotControl(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP);
    ctrl_text* detail = SlotText(BOARD_SCREENS_DETAILS, slot::BOARD_SCREENS_DETAILS::CATEGORY);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(detail, nullptr);
    for (unsigned c = 0; c < slot::BOARD_TEXTS::CATEGORY_COUNT; c++)
    {
        control* header = SlotControl(BOARD_SCREENS, slot::BOARD_SCREENS::CELL + c);
        ctrl_text* name = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY + c);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(name, nullptr);
        tip->MoveTo(header->pos + vertex(0.0f, 0.0266f, 6.0f));
        detail->SetText(name->text_value, false);
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, true);
        scene.Frame();
        SCOPED_TRACE(studio::kLongCategories[c]);
        EXPECT_GE(CheckTexts(), texts + 1);
        if (c == 3)
        {
            EXPECT_TRUE(scene.Capture(ScreenshotFolder() + "/studio-tip-" + std::to_string(w) + ".png"));
        }
    }
    detail->SetText(nullptr, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, false);
    // Each category name is printed whole, in at most two lines.
    for (unsigned c = 0; c < slot::BOARD_TEXTS::CATEGORY_COUNT; c++)
    {
        ctrl_text* t = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY + c);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->text_value, nullptr);
        EXPECT_LE(t->text_value->lines.count, 2u) << studio::kLongCategories[c];
        std::string joined;
        for (uint32_t i = 0; i < t->text_value->lines.count; i++)
        {
            const char* line = t->text_value->lines[(int)i];
            std::string l = line ? line : "";
            if (!joined.empty() && joined.back() != '-') joined += ' ';
            joined += l;
        }
        std::string expected = studio::kLongCategories[c];
        std::replace(expected.begin(), expected.end(), '#', '-');
        EXPECT_EQ(joined, expected);
    }
    scene.Close();
}

INSTANTIATE_TEST_SUITE_P(Sizes, StudioLayout, ::testing::Values(640u, 800u, 1024u),
                         [](const ::testing::TestParamInfo<unsigned>& i) { return std::to_string(i.param); });

} // namespace
