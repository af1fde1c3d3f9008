// Shared set-up of the menu-window tests: a GUI description with one environment per element record
// (plain controls, with the classes and triggers a test asks for in given slots), loaded through the
// headless GUI harness with the game's control factory and bound to the records; a clean game object
// whose saves go to the harness's folder; and recorders for the menu's sounds and message boxes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GUI.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuCommon.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/ui/controls/ctrl_animation.h"
#include "engine/support/gui_harness.h"
#include "platform/AlertService.h"

namespace menutest
{

// The sounds the menu asked for, by name, in order.
inline std::vector<std::string>& Sounds()
{
    static std::vector<std::string> s;
    return s;
}
// The volumes they were asked for at, in the same order.
inline std::vector<float>& SoundVolumes()
{
    static std::vector<float> v;
    return v;
}
inline void RecordSound(const char* name, float volume)
{
    Sounds().push_back(name ? name : "");
    SoundVolumes().push_back(volume);
}

// An alert service that records every message box ("title: text").
class RecordingAlerts : public AlertService
{
  public:
    bool MessageAlert(const char* message, const char* detail, bool) override
    {
        boxes.push_back(std::string(message ? message : "") + ": " + (detail ? detail : ""));
        return true;
    }
    bool QuestionAlert(const char* message, const char* detail) override
    {
        boxes.push_back(std::string(message ? message : "") + ": " + (detail ? detail : ""));
        return false;
    }
    std::vector<std::string> boxes; // "title: text" of each box
};

// An element of a slot: <tag name="Cn" model="M" more/>.
inline std::string El(const std::string& tag, unsigned n, const std::string& more = "")
{
    return "<" + tag + " name=\"C" + std::to_string(n) + "\" model=\"M\"" + (more.empty() ? "" : " " + more) +
           "/>";
}

// The key of slot n of a record in Desc::slots: "RECORD.n".
inline std::string Key(const std::string& record, unsigned n)
{
    return record + "." + std::to_string(n);
}

// What a test puts into the description.
struct Desc
{
    std::map<std::string, std::string> slots; // "RECORD.n" -> the element of slot n (name it "Cn")
    std::map<std::string, std::string> extra; // "RECORD" -> elements appended after the record's slots
    std::map<std::string, std::string> attrs; // "RECORD" -> attributes of the environment element

    // Slot n of a record holds an element of a tag (named "Cn").
    void Put(const std::string& record, unsigned n, const std::string& tag, const std::string& more = "")
    {
        slots[Key(record, n)] = El(tag, n, more);
    }
    // Slots first to first + count - 1 of a record hold elements of a tag.
    void PutRun(const std::string& record, unsigned first, unsigned count, const std::string& tag,
                const std::string& more = "")
    {
        for (unsigned i = 0; i < count; ++i)
            Put(record, first + i, tag, more);
    }
};

// The description: every record's environment, in table order, with its count of controls.
inline std::string Build(const Desc& d)
{
    static const char* const kKind[] = {"group", "screen", "window"};
    std::string xml = "<gui start_screen=\"TEST_SCREEN\">\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        auto a = d.attrs.find(r.name);
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\"" +
               (a != d.attrs.end() ? " " + a->second : "") + ">";
        for (unsigned i = 0; i < r.count; ++i)
        {
            auto s = d.slots.find(std::string(r.name) + "." + std::to_string(i));
            xml += s != d.slots.end() ? s->second : El("static", i);
        }
        auto e = d.extra.find(r.name);
        if (e != d.extra.end()) xml += e->second;
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

// A fixture over a loaded description.
class MenuTest : public ::testing::Test
{
  protected:
    // Registers the triggers the description names; the menu triggers are always registered.
    virtual void RegisterTriggers() {}

    void SetUp() override
    {
        ResetGame();
        h = std::make_unique<guitest::Harness>();
        h->AddStdModel("M");
        Sounds().clear();
        SoundVolumes().clear();
        saved_player = MenuSoundPlayer;
        MenuSoundPlayer = RecordSound;
        SetAlertService(&alerts);
        GAME.SetSavePath(h->Dir().c_str());
    }
    void TearDown() override
    {
        ClearGuiElements();
        h.reset();
        MenuSoundPlayer = saved_player;
        SetAlertService(nullptr);
        ResetGame();
        GAME.SetSavePath("");
    }

    // Loads a description and binds the records.
    void Load(const Desc& d)
    {
        LoadMenuTriggers();
        RegisterTriggers();
        ASSERT_TRUE(h->Load(Build(d), NewControl)) << h->Error();
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
    }

    // Opens a window and runs frames until the change has been carried out.
    void Open(const char* window)
    {
        ASSERT_TRUE(GUI.OpenWindow(window)) << GUI.error;
        ASSERT_TRUE(h->Settle());
    }

    // The control at slot n of a record.
    static control* At(void** record, unsigned n) { return static_cast<control*>(record[n]); }
    template <class T> static T* As(void** record, unsigned n) { return dynamic_cast<T*>(At(record, n)); }
    // Whether slot n of a record is hidden.
    static bool Hidden(void** record, unsigned n) { return At(record, n)->HasFlags(CTRL_HIDDEN); }
    // The first line of a text control at slot n ("" when none).
    static std::string Line(void** record, unsigned n, unsigned line = 0)
    {
        ctrl_text* t = As<ctrl_text>(record, n);
        if (!t || !t->text_value || line >= t->text_value->lines.Count()) return "";
        const char* s = t->text_value->lines[(int)line];
        return s ? s : "";
    }
    // Every line of a text or list control's text.
    static std::vector<std::string> Lines(void** record, unsigned n)
    {
        text* t = nullptr;
        if (ctrl_text* tc = As<ctrl_text>(record, n))
            t = tc->text_value;
        else if (ctrl_list* lc = As<ctrl_list>(record, n))
            t = lc->text_value;
        std::vector<std::string> out;
        if (t)
            for (auto* l = t->lines.First(); l; l = l->next)
                out.push_back(l->value ? l->value : "");
        return out;
    }

    // A new profile added to a list (0 humans, 1 computer players).
    static tQuandrixPlayer* AddProfile(const char* name, int list = 0)
    {
        tQuandrixPlayer* p = new tQuandrixPlayer(list);
        p->SetName(name);
        GAME.players.AddPlayer(p, list);
        return p;
    }

    // Empties the profiles, high scores and trophy table and resets the settings.
    static void ResetGame()
    {
        GAME.players.DestroyTempPlayer(2);
        GAME.players.DeleteAll(0);
        GAME.players.DeleteAll(1);
        for (int k = 0; k < 3; ++k)
            GAME.players.SetSelectedPlayer(nullptr, k);
        GAME.players.edited = nullptr;
        GAME.players.pending_delete = -1;
        GAME.players.default_list = 0;
        GAME.high_scores.Reset();
        GAME.ai_high_scores.Reset();
        GAME.trophies.Release();
        GAME.settings.SetDefaults();
        GAME.music = nullptr;
        GAME.popup_may_close = 0;
        GAME.exit_menu_may_open = 0;
    }

    std::unique_ptr<guitest::Harness> h;                // the GUI harness
    RecordingAlerts alerts;                             // the message boxes shown
    void (*saved_player)(const char*, float) = nullptr; // the sound player before the test
};

} // namespace menutest
