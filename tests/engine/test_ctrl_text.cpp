// Text, edit and link controls.
#include "gui_harness.h"

#include "engine/Input.h"
#include "engine/Txt.h"
#include "engine/Video.h"

#include <gtest/gtest.h>

#include <cstring>

using guitest::Harness;
using Lines = std::vector<std::string>;

namespace
{

const char* kTexts = R"G(
  <text name="four" value="aaaa bbbb cccc dddd"/>
  <text name="multi"><line value="one two three"/><line value=""/><line value="   "/><line value="averyveryverylongword x"/></text>
  <text name="hello" value="Hello world"/>
  <font name="g" size="0.2" texture="font_f" chars=" abcdefghijklmnopqrstuvwxyzHelloWrd" chars_width="8,-34"/>
)G";

const char* kGui = R"G(<gui start_screen="S">
  <screen name="S">
    <text name="Wrap" font="f" text="four" line_len="0.5"/>
    <text name="Wide" font="f" text="four" line_len="0.5" scale="2"/>
    <text name="Multi" font="f" text="multi" line_len="0.5"/>
    <text name="Plain" font="f" text="four"/>
    <text name="Named" font="f" text="hello" horizontal="center" vertical="bottom" lines="2" spacing="1.5"/>
    <text name="Empty" model="m" texture="t" font="f"/>
    <text name="Bad" font="nofont" text="notext" horizontal="middle"/>
    <edit name="E" model="m" texture="t" pos="0,-0.5,1" font="f" chars="abcABC" max_len="3" style="uppercase"
          OnStartEdit="Start()" OnEndEdit="End()" OnCharTyped="Typed()" OnCharErased="Erased()"/>
    <edit name="Long" model="m" texture="t" pos="0,0.5,1" font="f" chars="abcdefghij" OnEndEdit="End(Long)" OnCharTyped="Typed(Long)"/>
    <link name="L" pos="-1,-0.8,0" font="f" sel_font="g" text="hello" OnActivate="Activate()"/>
  </screen>
  <screen name="Other"/>
</gui>)G";

class TextControls : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        h.AddStdModel("m", 0.4f, 0.2f, 3, 3);
        h.AddTexture("t");
        h.SetTexts(kTexts);
        h.Triggers({"Start", "End", "Typed", "Erased", "Activate"});
        ASSERT_TRUE(h.Load(kGui)) << h.Error();
        h.MoveMouse(-1.3f, 0.99f);
        h.Frame(6);
        h.ClearCalls();
    }
    // Clicks into an edit field so it becomes active.
    void Focus(const std::string& path)
    {
        vertex c = h.Centre(path);
        h.Click(c.x, c.y);
        ASSERT_EQ(h.Active(), path.substr(path.find('.') + 1));
    }
    Harness h;
};

TEST_F(TextControls, WordWrapByTheWrapWidthAtTheControlsScale)
{
    EXPECT_EQ(h.Text("S.Wrap"), (Lines{"aaaa bbbb", "cccc dddd"}));
    EXPECT_EQ(h.Text("S.Wide"), (Lines{"aaaa", "bbbb", "cccc", "dddd"}));
    EXPECT_EQ(h.Text("S.Multi"), (Lines{"one two", "three", "", "", "averyveryverylongword", "x"}));
    EXPECT_EQ(h.Text("S.Plain"), (Lines{"aaaa bbbb cccc dddd"}));
    EXPECT_FALSE(h.As<ctrl_text>("S.Plain")->owns_text);
    EXPECT_TRUE(h.As<ctrl_text>("S.Wrap")->owns_text);
}

TEST_F(TextControls, AttributesAndUnresolvedNames)
{
    auto* n = h.As<ctrl_text>("S.Named");
    EXPECT_EQ(n->format.halign, 2);
    EXPECT_EQ(n->format.valign, 3);
    EXPECT_EQ(n->format.lines, 2u);
    EXPECT_FLOAT_EQ(n->format.spacing, 1.5f);
    auto* b = h.As<ctrl_text>("S.Bad");
    EXPECT_EQ(b->fnt, nullptr);
    EXPECT_EQ(b->text_value, nullptr);
    EXPECT_EQ(b->format.halign, 0); // a misspelt keyword gives 0
    EXPECT_TRUE(h.Logged("Gui control <Bad>: names an unknown font <nofont>"));
    EXPECT_TRUE(h.Logged("Gui control <Bad>: names an unknown text <notext>"));
}

TEST_F(TextControls, SetValueReplacesTableTextsWithoutDeletingThem)
{
    auto* n = h.As<ctrl_text>("S.Named");
    text* table = n->text_value;
    n->SetValue("%d points", 12);
    EXPECT_EQ(h.Text("S.Named"), (Lines{"12 points"}));
    EXPECT_EQ(TXT.FindTextKey("hello"), table);
    EXPECT_STREQ(table->lines[0], "Hello world");
    n->SetValue("%s", "again");
    EXPECT_EQ(h.Text("S.Named"), (Lines{"again"}));
    std::string big(1000, 'x');
    n->SetValue("%s", big.c_str());
    EXPECT_EQ(h.Text("S.Named")[0].size(), 255u);
    // Handing texts over: a borrowed text is never freed by the control.
    n->SetText(table, false);
    n->SetValue("mine");
    EXPECT_STREQ(TXT.FindTextKey("hello")->lines[0], "Hello world");
}

TEST_F(TextControls, TextWithoutATextStillOpensAndCloses)
{
    EXPECT_EQ(h.State("S.Empty"), (unsigned)CTRL_STATE_IDLE);
    GUI.ChangeScreen("Other");
    EXPECT_TRUE(h.Settle(20));
    EXPECT_EQ(h.Screen(), "Other");
}

TEST_F(TextControls, EditLimitsStyleAndBackspace)
{
    Focus("S.E");
    EXPECT_EQ(h.CallLog(), (Lines{"Start@E"}));
    h.Key(DIK_BACKSPACE_CODE, 8); // empty field: fires and changes nothing
    EXPECT_EQ(h.Text("S.E"), (Lines{""}));
    EXPECT_EQ(h.Count("Erased"), 1);
    h.TypeText("aAxbcc"); // x is not allowed; A is allowed as typed; the fourth letter exceeds max_len
    EXPECT_EQ(h.Text("S.E"), (Lines{"AAB"}));
    EXPECT_EQ(h.Count("Typed"), 3);
    h.Key(DIK_BACKSPACE_CODE, 8);
    EXPECT_EQ(h.Text("S.E"), (Lines{"AA"}));
    EXPECT_EQ(h.As<ctrl_edit>("S.E")->halign, 1u);
    EXPECT_EQ(h.As<ctrl_edit>("S.E")->style, 3u);
}

TEST_F(TextControls, EditFieldWidthDropsCharactersThatDoNotFit)
{
    Focus("S.Long");
    // The cursor part's area is 0.36 wide; each character of the font is 0.05 wide.
    h.TypeText("abcdefghij");
    EXPECT_EQ(h.Text("S.Long"), (Lines{"abcdefg"}));
    EXPECT_EQ(h.Count("Typed"), 10); // dropped characters still fire
}

TEST_F(TextControls, ReturnEndsEditingUnlessATriggerRefuses)
{
    Focus("S.E");
    h.SetResult("End", false);
    h.Key(DIK_RETURN_CODE, 13);
    EXPECT_EQ(h.Active(), "E");
    h.SetResult("End", true);
    h.Key(DIK_RETURN_CODE, 13);
    EXPECT_EQ(h.Active(), "");
    EXPECT_EQ(h.Count("End"), 2);
}

TEST_F(TextControls, ClicksInsideKeepEditingAndOutsideEndIt)
{
    Focus("S.E");
    vertex c = h.Centre("S.E");
    h.Click(c.x + 0.05f, c.y);
    EXPECT_EQ(h.Active(), "E");
    EXPECT_EQ(h.Count("End"), 0);
    h.Click(1.2f, 0.9f);
    EXPECT_EQ(h.Active(), "");
    EXPECT_EQ(h.Count("End"), 1);
}

TEST_F(TextControls, EditStopsWhenItBecomesNotSelectableAndSetValueIsBounded)
{
    Focus("S.E");
    h.Get("S.E")->AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN);
    h.Frame();
    EXPECT_EQ(h.Active(), "");
    auto* e = h.As<ctrl_edit>("S.E");
    e->SetValue("%s", "abcdef");
    EXPECT_STREQ(e->buffer, "abc"); // max_len 3
    auto* l = h.As<ctrl_edit>("S.Long");
    std::string big(400, 'q');
    l->SetValue("%s", big.c_str());
    EXPECT_EQ(std::string(l->buffer).size(), 255u);
    EXPECT_EQ(l->buffer[255], 0);
}

TEST_F(TextControls, EditEndsWhenItsScreenCloses)
{
    Focus("S.E");
    GUI.ChangeScreen("Other");
    h.Frame();
    EXPECT_EQ(h.Active(), "");
    EXPECT_TRUE(h.Settle(20));
    EXPECT_EQ(h.Screen(), "Other");
}

TEST_F(TextControls, LinkActivatesOnThePressAndShowsItsSelectedFont)
{
    auto* l = h.As<ctrl_link>("S.L");
    EXPECT_EQ(l->format.lines, 1u);
    h.MoveMouse(-1.0f + 0.6f, -0.85f); // right of the 0.55-wide text
    h.Frame();
    EXPECT_EQ(l->cur_font, l->fnt);
    h.MoveMouse(-1.0f + 0.3f, -0.85f);
    h.Frame();
    EXPECT_EQ(l->cur_font, l->sel_font);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Count("Activate"), 1);
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Count("Activate"), 1);
    EXPECT_EQ(l->cur_font, l->sel_font);
    h.MoveMouse(1.0f, 0.9f);
    h.Frame();
    EXPECT_EQ(l->cur_font, l->fnt);
}

} // namespace

namespace
{

// A link's clickable area covers its printed text for every alignment pair, in world units, also
// inside a window away from the origin and whether or not its body part has a bounding area.
TEST(LinkArea, CoversTheTextForEveryAlignmentInsideAnOffsetWindow)
{
    Harness h;
    h.AddStdModel("m", 0.4f, 0.2f);
    h.AddTexture("t");
    h.SetTexts(R"G(<text name="hello" value="Hello world"/>)G");
    const char* hs[] = {"left", "center", "right"};
    const char* vs[] = {"top", "center", "bottom"};
    std::string links;
    for (const char* hw : hs)
        for (const char* vw : vs)
            for (int with_model = 0; with_model < 2; with_model++)
                links += std::string("<link name=\"") + (with_model ? "M_" : "L_") + hw + "_" + vw +
                         "\" font=\"f\" text=\"hello\" horizontal=\"" + hw + "\" vertical=\"" + vw + "\"" +
                         (with_model ? " model=\"m\" texture=\"t\"" : "") + "/>";
    ASSERT_TRUE(h.Load("<gui start_screen=\"S\"><screen name=\"S\"/><window name=\"W\" pos=\"0.2,0.1,5\">" +
                       links + "</window></gui>"))
        << h.Error();
    GUI.OpenWindow("W");
    ASSERT_TRUE(h.Settle());
    const float w = 11 * guitest::kCharWidth, line = 0.1f; // "Hello world" in the test font
    for (int hi = 0; hi < 3; hi++)
        for (int vi = 0; vi < 3; vi++)
        {
            // Expected area: the window's position widened by the text per alignment.
            float x0 = hi == 0 ? 0.2f : hi == 1 ? 0.2f - w / 2 : 0.2f - w;
            float y0 = vi == 0 ? 0.1f - line : vi == 1 ? 0.1f - line / 2 : 0.1f;
            for (const char* prefix : {"L_", "M_"})
            {
                std::string name = std::string(prefix) + hs[hi] + "_" + vs[vi];
                control* c = h.Get("W." + name);
                ASSERT_NE(c, nullptr) << name;
                struct Probe
                {
                    float fx, fy; // point as fractions of the expected area
                    bool inside;
                };
                const Probe probes[] = {{0.5f, 0.5f, true},    {0.05f, 0.1f, true},  {0.95f, 0.9f, true},
                                        {-0.05f, 0.5f, false}, {1.05f, 0.5f, false}, {0.5f, -0.1f, false},
                                        {0.5f, 1.1f, false}};
                for (const Probe& p : probes)
                {
                    VIDEO.mouse_pos = vertex(x0 + p.fx * w, y0 + p.fy * line, 0.0f);
                    EXPECT_EQ(c->CheckSelect(), p.inside) << name << " at " << p.fx << "," << p.fy;
                }
            }
        }
}

} // namespace

namespace
{

// Typing is capped at 255 characters even where nothing else stops it (glyphs of no width, no
// "max_len"); the cursor follows the text by the alignment; a press on another control hands the
// input over without OnEndEdit; text and edit controls without a model are never hovered.
TEST(EditTyping, CapsCursorAlignmentAndHandOver)
{
    Harness h;
    h.AddStdModel("m", 0.4f, 0.2f);
    h.AddTexture("t");
    h.SetTexts(R"G(<font name="zero" size="0.1" texture="font_f" chars="abc" chars_width="0,-2"/>)G");
    h.Triggers({"End", "Press"});
    ASSERT_TRUE(h.Load(R"G(<gui start_screen="S"><screen name="S">
      <edit name="Z" model="m" texture="t" pos="0,0.6,1" font="zero" chars="abc" max_len="1000" OnEndEdit="End(Z)"/>
      <edit name="L" model="m" texture="t" pos="-0.6,0,1" font="f" chars="ab" horizontal="left" OnEndEdit="End(L)"/>
      <edit name="C" model="m" texture="t" pos="0,0,1" font="f" chars="ab" horizontal="center" OnEndEdit="End(C)"/>
      <edit name="R" model="m" texture="t" pos="0.6,0,1" font="f" chars="ab" horizontal="right" OnEndEdit="End(R)"/>
      <button name="B" model="m" texture="t" pos="0,-0.6,1" OnPress="Press()"/>
      <text name="Bare" font="f"/>
      <edit name="Plain" font="f" chars="ab"/>
    </screen></gui>)G"))
        << h.Error();
    h.MoveMouse(-1.3f, 0.99f);
    h.Frame(4);

    auto* z = h.As<ctrl_edit>("S.Z");
    vertex c = h.Centre("S.Z");
    h.Click(c.x, c.y);
    ASSERT_EQ(h.Active(), "Z");
    h.TypeText(std::string(300, 'a'));
    EXPECT_EQ(std::strlen(z->buffer), 255u);
    EXPECT_EQ(z->buffer[255], 0);
    h.Key(DIK_RETURN_CODE, 13);
    EXPECT_EQ(h.Active(), "");

    // Cursor after "ab" (0.1 wide): left at the field's left edge + 0.1, centre + 0.05, right at the right
    // edge.
    struct Align
    {
        const char* name;
        float x;      // the control's x
        float expect; // cursor x relative to it
    };
    const Align aligns[] = {{"L", -0.6f, -0.18f + 0.1f}, {"C", 0.0f, 0.05f}, {"R", 0.6f, 0.18f}};
    for (const Align& a : aligns)
    {
        std::string path = std::string("S.") + a.name;
        vertex p = h.Centre(path);
        h.Click(p.x, p.y);
        ASSERT_EQ(h.Active(), a.name);
        h.TypeText("ab");
        EXPECT_EQ(h.Text(path), (std::vector<std::string>{"ab"})) << a.name;
        EXPECT_NEAR(h.As<ctrl_edit>(path)->cursor->pos.x, a.x + a.expect, 1e-5) << a.name;
        h.Key(DIK_RETURN_CODE, 13);
    }
    EXPECT_EQ(h.Count("End"), 4);

    // A press on the button while an edit is active makes the button active; the edit just stops.
    vertex p = h.Centre("S.L");
    h.Click(p.x, p.y);
    ASSERT_EQ(h.Active(), "L");
    h.ClearCalls();
    h.Click(h.Centre("S.B").x, h.Centre("S.B").y);
    EXPECT_EQ(h.Count("End"), 0);
    EXPECT_EQ(h.Count("Press"), 1);
    EXPECT_EQ(h.Active(), "");

    // Without a model nothing of a text or an edit can be picked.
    h.MoveMouse(0.0f, 0.0f);
    VIDEO.mouse_pos = vertex(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(h.Get("S.Bare")->CheckSelect());
    EXPECT_FALSE(h.Get("S.Plain")->CheckSelect());
}

} // namespace
