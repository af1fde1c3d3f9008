// GUI framework: controls, environments, the description loader, the frame and the change queue.
#include "engine/GUI.h"

#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "engine/Res.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "engine/XmlText.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Builds screens, windows and attachable groups of controls from an XML description and runs them
// frame by frame. LoadDocument fills the tables that own these objects, while groups only point at
// their controls. Run tests the controls against the mouse and drives hover, activation and idle
// behaviour; Draw then paints a list sorted by z. Requests to open or close a screen or window
// only join a queue, which ExecuteChange works through in order at the end of Draw, so a trigger
// can ask for a new screen while controls are still being walked. Both phases share the top,
// current and active pointers and the stack linked by above and below.
gui GUI;

// The order is part of the loader's logic: LoadDocument takes match 1 as a group, 2 as a screen
// and 3 as a window. The null ends the list.
const char* EnvironmentTypesStr[] = {"group", "screen", "window", nullptr};

namespace
{
// Depth limit of walks through attached groups (cycles are refused at load; this is a second guard).
constexpr int MAX_ATTACH_DEPTH = 64;

// A heap copy of s (null for null).
char* CopyOrNull(const char* s)
{
    if (!s) return nullptr;
    size_t n = std::strlen(s);
    char* c = new char[n + 1];
    std::memcpy(c, s, n + 1);
    return c;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// gui_trigger
// ---------------------------------------------------------------------------------------------------

gui_trigger::~gui_trigger()
{
    for (char* p : params)
        delete[] p;
    for (char* n : names)
        delete[] n;
}

void gui_trigger::Add(const char* trigger_name, gui_trigger_fn fn, const char* param)
{
    // The three vectors run in parallel, so one call adds exactly one entry to each. An empty
    // parameter is stored as null, so a trigger function sees null and not an empty string.
    functions.push_back(fn);
    params.push_back(param && *param ? CopyOrNull(param) : nullptr);
    names.push_back(CopyOrNull(trigger_name));
}

bool gui_trigger::Execute(void* sender)
{
    // Functions run in the order they were written, and the first one that returns false stops the
    // rest. A trigger without functions returns true.
    for (size_t i = 0; i < functions.size(); i++)
        if (!functions[i](sender, params[i])) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// control
// ---------------------------------------------------------------------------------------------------

control::control()
    : name(nullptr), body(nullptr), pos(), rot(), scale(1.0f), aspect(1.0f), pivot(), texture(nullptr),
      model(nullptr), attached(nullptr), parent(nullptr), index(0), offset(), flags(0), inherited_flags(0),
      state(0), pending_state(0)
{
}

control::~control()
{
    // Only the strings are freed here. The attached group belongs to the gui tables, and body is
    // not deleted by this base class.
    delete[] name;
    delete[] texture;
    delete[] model;
}

void control::Init(TiXmlElement*) {}

void control::ApplyPosToObjects()
{
    if (body) body->SetPosition(WorldPos());
}

void control::Load()
{
    ApplyPosToObjects();
}

void control::Release() {}

// The base control has no opening or closing phase, so both requests jump straight to their end
// state. Closing therefore gives CTRL_STATE_CLOSED at once, and ReadyForRelease need not wait for
// such a control. A control that animates has to override this and reach the end state itself.
void control::SetState(unsigned new_state)
{
    if (new_state == CTRL_STATE_OPENING)
        state = CTRL_STATE_IDLE;
    else if (new_state == CTRL_STATE_CLOSING)
        state = CTRL_STATE_CLOSED;
    else
        state = new_state;
}

void control::RunIdle() {}
bool control::RunIfSelect()
{
    return true;
}
bool control::RunIfActive()
{
    return true;
}
void control::SetIdle() {}
void control::SetSelect() {}
void control::SetActive() {}
void control::Draw() {}

void control::AddFlags(unsigned f, unsigned which)
{
    // Own and inherited flags are kept in separate words, so taking away a flag that came from a
    // parent does not clear the same flag set on the control itself.
    if (which == FLAGS_INHERITED)
        inherited_flags |= f;
    else
        flags |= f;
    // Flags given as FLAGS_OWN stay on this control; otherwise they pass down to the attached
    // group as inherited ones. CTRL_LOADED is set as an own flag for this reason, since an
    // attached group is loaded by its own LoadControls.
    if (which != FLAGS_OWN && attached) attached->AddFlags(f, FLAGS_INHERITED);
}

void control::RemoveFlags(unsigned f, unsigned which)
{
    if (which == FLAGS_INHERITED)
        inherited_flags &= ~f;
    else
        flags &= ~f;
    if (which != FLAGS_OWN && attached) attached->RemoveFlags(f, FLAGS_INHERITED);
}

bool control::IsClosed() const
{
    // The flags are consulted besides the state so that a control kept off the screen does not
    // hold up the release of its environment.
    return state == CTRL_STATE_CLOSED || HasFlags(CTRL_EXCLUDED | CTRL_HIDDEN | CTRL_NOT_DRAWN);
}

void control::MoveTo(vertex p)
{
    pos = p;
    // Before loading only pos is stored; Load places the objects later through ApplyPosToObjects.
    if (IsLoaded())
    {
        ApplyPosToObjects();
        if (attached) attached->SetPosition(pos + offset);
    }
}

void control::ChangeGroup(group* g)
{
    // The old group is released before the pointer changes, because afterwards nothing here would
    // lead to its loaded controls and they would stay in the draw list.
    if (IsLoaded() && attached)
    {
        attached->ReleaseControls();
        attached->RemoveFlags(inherited_flags, FLAGS_INHERITED);
    }
    attached = g;
    if (IsLoaded() && g)
    {
        // The position has to be set before LoadControls, which copies it into each control's
        // offset.
        g->pos = pos + offset;
        g->LoadControls(0);
        // CTRL_LOADED is masked out because LoadControls has already set it on the controls it
        // really loaded; passing it down would also mark excluded ones as loaded.
        g->AddFlags(GetFlags() & ~CTRL_LOADED, FLAGS_INHERITED);
    }
}

bool control::CheckSelect(object3D* o)
{
    if (!o) o = body;
    if (!o) return false;
    return o->CheckCollision(VIDEO.mouse_pos, nullptr);
}

vertex control::GetSelPosition(object3D* o)
{
    if (!o) o = body;
    // The start value (0, 1) stands for no position. With no object to test, y is flipped to 0 and
    // both parts are raised to the lower limit, giving (0.01, 0.01).
    vertex rel(0.0f, 1.0f, 0.0f);
    if (o) o->CheckCollision(VIDEO.mouse_pos, &rel);
    // y is flipped, so a relative position of (0.25, 0.25) becomes (0.25, 0.75). The limits below
    // keep both parts within 0.01 to 0.99, so a caller never gets an exact 0 or 1.
    vertex r(rel.x, 1.0f - rel.y, 0.0f);
    // An area of no extent gives NaN, which no clamp below would catch: it counts as 0.
    if (std::isnan(r.x)) r.x = 0.0f;
    if (std::isnan(r.y)) r.y = 0.0f;
    if (r.x >= 1.0f) r.x = 0.99f;
    if (r.x <= 0.0f) r.x = 0.01f;
    if (r.y >= 1.0f) r.y = 0.99f;
    if (r.y <= 0.0f) r.y = 0.01f;
    return r;
}

void control::ReadCommonAttributes(TiXmlElement* e)
{
    strcopy(name, e->Attribute("name"));
    pos = e->Attribute("pos");
    rot = e->Attribute("rot");
    // pivot first takes the value of pos and then has its own attribute applied, so pos must be
    // read before it.
    pivot = pos;
    pivot = e->Attribute("pivot");
    if (const char* s = e->Attribute("scale")) scale = (float)std::atof(s);
    if (const char* s = e->Attribute("aspect")) aspect = (float)std::atof(s);
    strcopy(model, e->Attribute("model"));
    strcopy(texture, e->Attribute("texture"));
    attached = nullptr;
    if (const char* g = e->Attribute("group"))
    {
        // The look-up by name works only when all groups are already in the table, which is why
        // LoadDocument creates everything before it reads attributes. An unknown group is logged
        // and the control goes on without one.
        attached = GUI.FindGroup(g);
        if (!attached) LogProblem("names an unknown group", g);
    }
}

object3D* control::MakePart(const char* part)
{
    // The new object is not recorded here; the control that asks for a part has to keep the
    // pointer and delete it.
    return new object3D(model, part, texture);
}

gui_trigger* control::ReadTrigger(TiXmlElement* e, const char* attribute)
{
    // A missing element or attribute still gives a trigger object, an empty one whose Execute
    // returns true, so callers need no null check. The caller owns the result.
    return GUI.CreateTrigger(e ? e->Attribute(attribute) : nullptr);
}

void control::LogProblem(const char* what, const char* value) const
{
    EngineLogf("Gui control <%s>: %s <%s>", name ? name : "", what, value ? value : "");
}

// ---------------------------------------------------------------------------------------------------
// group, screen, window
// ---------------------------------------------------------------------------------------------------

group::group() : name(nullptr), count(0), pos(), hovered(nullptr)
{
    std::memset(controls, 0, sizeof(controls));
}

group::~group()
{
    delete[] name;
}

bool group::Append(control* c)
{
    // The slot after the last control is set to null, so the array needs one slot more than
    // GROUP_MAX_CONTROLS.
    if (count >= GROUP_MAX_CONTROLS) return false;
    controls[count++] = c;
    controls[count] = nullptr;
    return true;
}

void group::SetPosition(vertex p)
{
    pos = p;
    for (unsigned i = 0; i < count; i++)
    {
        control* c = controls[i];
        // A control's place is its own pos plus the group's offset, and nested groups add up. With
        // the group at (100, 50) and a control at (10, 5), the group attached to that control goes
        // to (110, 55).
        c->offset = p;
        c->ApplyPosToObjects();
        if (c->attached) c->attached->SetPosition(c->pos + c->offset);
    }
}

bool group::LoadControls(unsigned load_flags)
{
    for (unsigned i = 0; i < count; i++)
    {
        control* c = controls[i];
        // Skipping loaded controls makes a repeated call harmless: without it a control would
        // enter the draw list twice, and RemoveFromDrawList takes out only one entry per call.
        if (c->IsLoaded() || c->HasFlags(CTRL_EXCLUDED)) continue;
        // offset and parent are set before Load, because Load positions the objects and needs the
        // group's offset for that.
        c->offset = pos;
        c->parent = this;
        c->Load();
        c->AddFlags(load_flags | CTRL_LOADED, FLAGS_OWN);
        // A hidden control goes straight to idle, as there is no opening to show. SetState comes
        // after the loaded flag is set, so an override already finds the control loaded.
        c->SetState(c->HasFlags(CTRL_HIDDEN) ? CTRL_STATE_IDLE : CTRL_STATE_OPENING);
        if (!c->HasFlags(CTRL_NO_DRAW_LIST)) GUI.AddToDrawList(c);
        if (c->attached)
        {
            c->attached->pos = c->pos + c->offset;
            c->attached->LoadControls(load_flags);
        }
    }
    hovered = nullptr;
    return true;
}

void group::ReleaseControls()
{
    for (unsigned i = 0; i < count; i++)
    {
        control* c = controls[i];
        // Controls that are not loaded are passed over, so releasing a group twice does nothing
        // the second time.
        if (!c->IsLoaded() || c->HasFlags(CTRL_EXCLUDED)) continue;
        c->pending_state = 0;
        c->RemoveFlags(CTRL_LOADED, FLAGS_OWN);
        c->Release();
        c->parent = nullptr;
        if (c->attached) c->attached->ReleaseControls();
        // The entry must leave the draw list here, since Draw follows its pointers without testing
        // whether the control is still loaded.
        GUI.RemoveFromDrawList(c);
    }
    hovered = nullptr;
}

void group::CloseControls()
{
    for (unsigned i = 0; i < count; i++)
        if (!controls[i]->HasFlags(CTRL_EXCLUDED)) controls[i]->SetState(CTRL_STATE_CLOSING);
}

bool group::ReadyForRelease()
{
    // One unfinished control is enough to make the group wait, and an empty group is ready at
    // once. Groups attached to the controls are not asked; the control's own state decides.
    for (unsigned i = 0; i < count; i++)
        if (!controls[i]->IsClosed()) return false;
    return true;
}

void group::ClearSelected()
{
    if (!hovered) return;
    control* h = hovered;
    // hovered is cleared before SetIdle, so a call back into this group from there already finds
    // nothing hovered. The same is then done down through the attached groups.
    hovered = nullptr;
    h->SetIdle();
    if (h->attached) h->attached->ClearSelected();
}

void group::RunSelected(control*& active)
{
    control* candidate = nullptr;
    // The first control in document order that the mouse hits wins, so where two overlap the one
    // written earlier gets the hover.
    for (unsigned i = 0; i < count; i++)
    {
        control* c = controls[i];
        if (!c->IsLoaded() || c->HasFlags(CTRL_EXCLUDED | CTRL_NOT_SELECTABLE | CTRL_HIDDEN)) continue;
        // Controls that are opening, closing or closed do not react to the mouse; the range test
        // relies on these states having neighbouring values.
        if (c->state >= CTRL_STATE_OPENING && c->state <= CTRL_STATE_CLOSED) continue;
        if (c->CheckSelect())
        {
            candidate = c;
            break;
        }
    }
    if (candidate != hovered)
    {
        ClearSelected();
        // The active control is never hovered as well. When the mouse is over it, the old hover
        // ends and hovered stays null.
        if (candidate && candidate != active)
        {
            hovered = candidate;
            candidate->SetSelect();
        }
    }
    if (!hovered) return;
    control* h = hovered;
    // RunIfSelect returning false means that the control wants to become active. active is a
    // reference to the caller's pointer, so the assignment below takes effect in gui at once,
    // after the previous holder has been set idle.
    if (!h->RunIfSelect())
    {
        if (active && active != h) active->SetIdle();
        active = h;
        hovered = nullptr;
        h->SetActive();
    }
    else if (h->attached && hovered == h)
        h->attached->RunSelected(active);
}

void group::RunControls(control* active)
{
    for (unsigned i = 0; i < count; i++)
    {
        control* c = controls[i];
        if (!c->IsLoaded() || c->HasFlags(CTRL_EXCLUDED | CTRL_HIDDEN)) continue;
        // The attached group runs even when its control is hovered or active; only the control's
        // own idle step is left out in those cases.
        if (c->attached) c->attached->RunControls(active);
        if (c != hovered && c != active) c->RunIdle();
    }
}

void group::RemoveFlags(unsigned f, unsigned which)
{
    for (unsigned i = 0; i < count; i++)
        controls[i]->RemoveFlags(f, which);
}

void group::AddFlags(unsigned f, unsigned which)
{
    for (unsigned i = 0; i < count; i++)
        controls[i]->AddFlags(f, which);
}

control* group::FindControl(const char* control_name)
{
    if (!control_name) return nullptr;
    // The comparison is exact, including case, and the first match in document order is returned.
    // Attached groups are not searched.
    for (unsigned i = 0; i < count; i++)
        if (controls[i]->name && std::strcmp(controls[i]->name, control_name) == 0) return controls[i];
    return nullptr;
}

bool group::Contains(const control* c, int depth) const
{
    for (unsigned i = 0; i < count; i++)
    {
        if (controls[i] == c) return true;
        // The depth limit ends the recursion even when groups lead back to each other, which
        // matters because a caller may run before cycles have been refused.
        if (controls[i]->attached && depth < MAX_ATTACH_DEPTH &&
            controls[i]->attached->Contains(c, depth + 1))
            return true;
    }
    return false;
}

screen::screen() : OnOpen(nullptr), OnClose(nullptr), above(nullptr), start_window(nullptr) {}

screen::~screen()
{
    delete[] start_window;
    delete OnOpen;
    delete OnClose;
}

window::window() : below(nullptr), check_screen(false) {}

window::~window() {}

// ---------------------------------------------------------------------------------------------------
// gui: tables, loading, release
// ---------------------------------------------------------------------------------------------------

gui::gui() : top(nullptr), current(nullptr), active(nullptr)
{
    // The null slots are the end marks of all four tables: counting, look-up and deletion walk
    // until the first null. Each table therefore has to keep one null slot after its last entry.
    std::memset(groups, 0, sizeof(groups));
    std::memset(screens, 0, sizeof(screens));
    std::memset(windows, 0, sizeof(windows));
    std::memset(controls, 0, sizeof(controls));
    error[0] = 0;
}

gui::~gui() {}

void gui::SetError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(error, sizeof(error), format, args);
    va_end(args);
}

unsigned gui::NumGroups() const
{
    unsigned n = 0;
    while (groups[n])
        n++;
    return n;
}

unsigned gui::NumScreens() const
{
    unsigned n = 0;
    while (screens[n])
        n++;
    return n;
}

unsigned gui::NumWindows() const
{
    unsigned n = 0;
    while (windows[n])
        n++;
    return n;
}

unsigned gui::NumControls() const
{
    unsigned n = 0;
    while (controls[n])
        n++;
    return n;
}

bool gui::AddTrigger(const char* trigger_name, gui_trigger_fn fn)
{
    return triggers.New(trigger_name, fn) != nullptr;
}

gui_trigger* gui::CreateTrigger(const char* text)
{
    gui_trigger* t = new gui_trigger;
    if (!text) return t;
    std::string copy(text);
    size_t start = 0;
    // Each round takes one part between semicolons. "Open(main);Beep" gives Open with parameter
    // main and then Beep with none. Semicolons split even inside brackets, so "F(a;b)" is read as
    // "F(a" and "b)", and spaces are kept as part of the name. Empty parts, such as after a final
    // semicolon, are skipped.
    while (start <= copy.size())
    {
        size_t end = copy.find(';', start);
        if (end == std::string::npos) end = copy.size();
        std::string part = copy.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        // The name runs to the first "(" (the whole part without one); the parameter runs to the
        // first ")" after it (to the end of the part without one).
        std::string fname, param;
        size_t open = part.find('(');
        if (open == std::string::npos)
            fname = part;
        else
        {
            fname = part.substr(0, open);
            size_t close = part.find(')', open + 1);
            // The length is the distance between the brackets: in "Open(main)" they stand at 4 and
            // 9, which gives 9 - 4 - 1 = 4 characters.
            param = part.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        }
        gui_trigger_fn fn = triggers[fname.c_str()];
        if (!fn)
        {
            // An unknown name is logged and left out, while the other parts of the text still
            // become functions of the trigger.
            EngineLogf("Unknown trigger <%s>", fname.c_str());
            continue;
        }
        t->Add(fname.c_str(), fn, param.c_str());
    }
    return t;
}

bool gui::Load(gui_factory_fn factory)
{
    unsigned long id = FILESYS.GetFileId("GUI");
    if (!id)
    {
        std::snprintf(error, sizeof(error), "%s", FILESYS.error);
        return false;
    }
    TiXmlDocument doc;
    if (!FILESYS.LoadXML((int)id, &doc))
    {
        // LoadXML can fail before or during parsing. Only a parse failure leaves an error with row
        // and column in doc; otherwise the file system holds the reason.
        if (doc.Error())
            SetError("GUI: (%i,%i): %s", doc.ErrorRow(), doc.ErrorCol(),
                     doc.ErrorDesc() ? doc.ErrorDesc() : "");
        else
            std::snprintf(error, sizeof(error), "%s", FILESYS.error);
        return false;
    }
    return LoadDocument(doc, factory);
}

bool gui::LoadFromText(const char* text, gui_factory_fn factory)
{
    TiXmlDocument doc;
    ParseXmlText(doc, text);
    if (doc.Error())
    {
        SetError("GUI: (%i,%i): %s", doc.ErrorRow(), doc.ErrorCol(), doc.ErrorDesc() ? doc.ErrorDesc() : "");
        return false;
    }
    return LoadDocument(doc, factory);
}

namespace
{
// True when following attached groups from g's controls leads back to a group on the path.
bool HasAttachCycle(group* g, std::vector<group*>& path)
{
    // path holds only the groups between the start and here, so a group reached by two separate
    // branches is no cycle. If A attaches B and B attaches A, the path is A, B when A turns up
    // again and is found.
    for (group* p : path)
        if (p == g) return true;
    // A chain without a cycle is refused too once it is too long: 65 groups on one path are
    // accepted and a 66th is not.
    if (path.size() > (size_t)MAX_ATTACH_DEPTH) return true;
    path.push_back(g);
    for (unsigned i = 0; i < g->count; i++)
        if (g->controls[i]->attached && HasAttachCycle(g->controls[i]->attached, path)) return true;
    path.pop_back();
    return false;
}
} // namespace

bool gui::LoadDocument(TiXmlDocument& doc, gui_factory_fn factory)
{
    error[0] = 0;
    TiXmlElement* root = doc.FirstChildElement();
    if (!root)
    {
        SetError("GUI: the description has no root element");
        return false;
    }
    // Loading adds to empty tables only, because the counters below start at 0 and would overwrite
    // existing entries. Release must come before a second description.
    if (NumGroups() || NumScreens() || NumWindows() || NumControls())
    {
        SetError("GUI: a description is already loaded");
        return false;
    }
    unsigned ng = 0, ns = 0, nw = 0, nc = 0;
    // Each element is kept with its control, so the second pass can read attributes once every
    // group exists, including groups written later in the description.
    std::vector<std::pair<TiXmlElement*, control*>> made;
    bool ok = true;

    // First pass: environments and their controls.
    for (TiXmlElement* e = root->FirstChildElement(); e && ok; e = e->NextSiblingElement())
    {
        const char* tag = e->Value();
        unsigned kind = CheckStringValue(tag, EnvironmentTypesStr);
        group* env = nullptr;
        if (kind == 1)
        {
            if (ng >= GUI_MAX_ENVIRONMENTS)
            {
                SetError("Too many gui groups: <%s>", e->Attribute("name") ? e->Attribute("name") : "");
                ok = false;
                break;
            }
            env = new group;
            // Each environment enters its table as soon as it is made, so DeleteDescription can
            // free it whatever goes wrong afterwards.
            groups[ng++] = env;
        }
        else if (kind == 2 || kind == 3)
        {
            if ((kind == 2 ? ns : nw) >= GUI_MAX_ENVIRONMENTS)
            {
                SetError("Too many gui %ss: <%s>", tag, e->Attribute("name") ? e->Attribute("name") : "");
                ok = false;
                break;
            }
            screen* s;
            if (kind == 2)
            {
                s = new screen;
                screens[ns++] = s;
                strcopy(s->start_window, e->Attribute("start_window"));
            }
            else
            {
                window* w = new window;
                windows[nw++] = w;
                w->pos = e->Attribute("pos");
                w->check_screen = e->Attribute("check_screen") != nullptr;
                s = w;
            }
            s->OnOpen = CreateTrigger(e->Attribute("OnOpen"));
            s->OnClose = CreateTrigger(e->Attribute("OnClose"));
            env = s;
        }
        else
        {
            SetError("Unrecognized gui environment: <%s>", tag ? tag : "");
            ok = false;
            break;
        }
        strcopy(env->name, e->Attribute("name"));
        for (TiXmlElement* ce = e->FirstChildElement(); ce; ce = ce->NextSiblingElement())
        {
            const char* ctag = ce->Value();
            // Without a factory no control can be made, so the first control element then fails
            // the load.
            control* c = factory ? factory(ctag) : nullptr;
            if (!c)
            {
                SetError("Unrecognized gui control: <%s>", ctag ? ctag : "");
                ok = false;
                break;
            }
            if (nc >= GUI_MAX_CONTROLS || env->count >= GROUP_MAX_CONTROLS)
            {
                // This control is not in the table yet, so DeleteDescription would miss it and it
                // has to be deleted here.
                delete c;
                SetError("Too many gui controls in <%s>", env->name ? env->name : "");
                ok = false;
                break;
            }
            controls[nc++] = c;
            c->index = env->count;
            env->Append(c);
            strcopy(c->name, ce->Attribute("name"));
            c->parent = env;
            made.emplace_back(ce, c);
        }
    }

    // Second pass: common attributes and each control's own.
    if (ok)
    {
        for (auto& m : made)
        {
            control* c = m.second;
            if (!m.first->Attribute("name"))
            {
                SetError("Gui control: <%s> has no name", m.first->Value());
                EngineLog(error);
                // A control without a name does not fail the load. It stays in its group but is
                // marked as excluded, and since Init is never called for it, the loading, running
                // and drawing walks must go on skipping that flag.
                c->AddFlags(CTRL_EXCLUDED, FLAGS_OWN);
                continue;
            }
            c->ReadCommonAttributes(m.first);
            c->Init(m.first);
        }
    }

    // Attached groups must not lead back to themselves.
    if (ok)
    {
        for (unsigned i = 0; i < ng && ok; i++)
        {
            std::vector<group*> path;
            if (HasAttachCycle(groups[i], path))
            {
                SetError("Gui group <%s> is attached to itself", groups[i]->name ? groups[i]->name : "");
                ok = false;
            }
        }
        for (unsigned i = 0; i < nc && ok; i++)
        {
            control* c = controls[i];
            if (c->attached && c->parent && c->attached->Contains(c))
            {
                SetError("Gui control <%s> is in the group it attaches", c->name ? c->name : "");
                ok = false;
            }
        }
    }

    if (!ok)
    {
        // Nothing of a failed description stays behind; the trigger table is kept.
        std::string keep = error;
        // Controls, groups, screens and windows are all in the tables by now, so this frees
        // everything made so far and allows another load.
        DeleteDescription();
        std::snprintf(error, sizeof(error), "%s", keep.c_str());
        return false;
    }

    // ChangeScreen only queues the start screen, which opens at the next Draw. The OnStart trigger
    // below therefore runs before any control of that screen is loaded. An unknown start screen is
    // logged and does not fail the load.
    if (const char* start = root->Attribute("start_screen"))
        if (!ChangeScreen(start)) EngineLog(error);

    gui_trigger* on_start = CreateTrigger(root->Attribute("OnStart"));
    on_start->Execute(nullptr);
    delete on_start;
    return true;
}

void gui::DeleteDescription()
{
    // Controls are deleted from this table alone, as the destructor of a group does not touch its
    // controls. Each slot is set to null as it is emptied, so a second call finds nothing to do.
    for (unsigned i = 0; controls[i]; i++)
    {
        delete controls[i];
        controls[i] = nullptr;
    }
    for (unsigned i = 0; groups[i]; i++)
    {
        delete groups[i];
        groups[i] = nullptr;
    }
    for (unsigned i = 0; screens[i]; i++)
    {
        delete screens[i];
        screens[i] = nullptr;
    }
    for (unsigned i = 0; windows[i]; i++)
    {
        delete windows[i];
        windows[i] = nullptr;
    }
    changes.clear();
    draw_list.clear();
    top = nullptr;
    current = nullptr;
    active = nullptr;
}

void gui::Release()
{
    // Loaded controls are released before anything is deleted, because ReleaseControls still uses
    // the groups, the attached groups and the draw list. No OnClose trigger runs on this path.
    if (current)
    {
        current->ReleaseControls();
        for (window* w = current->above; w; w = w->above)
            w->ReleaseControls();
    }
    else
    {
        // Windows opened without a screen.
        for (screen* s = top; s;)
        {
            s->ReleaseControls();
            window* w = dynamic_cast<window*>(s);
            s = w ? w->below : nullptr;
        }
    }
    DeleteDescription();
    triggers.DeleteAll();
}

// ---------------------------------------------------------------------------------------------------
// gui: the frame
// ---------------------------------------------------------------------------------------------------

void gui::Run()
{
    if (!top) return;
    // The active control is remembered so that one activated during this call does not get its
    // RunIfActive step until the next frame.
    control* start_active = active;
    top->RunSelected(active);
    // The mouse goes to the top of the stack only, unless the top window has check_screen, in
    // which case the screen is tested too. Windows between the two are not tested. The cast holds
    // because a stack entry above the screen is a window.
    if (top != current && current && static_cast<window*>(top)->check_screen) current->RunSelected(active);
    // The stack from the bottom: the screen, then each window up to the top.
    screen* bottom = current;
    if (!bottom)
    {
        bottom = top;
        while (window* w = dynamic_cast<window*>(bottom))
        {
            if (!w->below) break;
            bottom = w->below;
        }
    }
    for (screen* s = bottom; s; s = s->above)
        s->RunControls(active);
    if (active && active == start_active)
    {
        control* a = active;
        // Returning false ends the activation, but only if RunIfActive has not already handed it
        // to another control. SetIdle is left out when the control was released in the meantime.
        if (!a->RunIfActive() && active == a)
        {
            active = nullptr;
            if (a->IsLoaded()) a->SetIdle();
        }
    }
}

void gui::Draw()
{
    // The GL colour persists between calls, so it is set back to opaque white before the first
    // control draws.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < draw_list.size(); i++)
    {
        control* c = draw_list[i].ctrl;
        if (!c->HasFlags(CTRL_EXCLUDED | CTRL_HIDDEN | CTRL_NOT_DRAWN)) c->Draw();
    }
    // Changes wait until the list has been walked, because loading and releasing controls insert
    // and erase entries of draw_list.
    ExecuteChange();
}

void gui::AddToDrawList(control* c)
{
    float z = c->pos.z + c->offset.z;
    size_t i = 0;
    // Equal depths go after the existing ones, so controls of the same z draw in the order they
    // were loaded. With depths 0, 1, 1, 2 a new control of depth 1 gets index 3. The depth is
    // stored in the entry, so a later change of pos.z does not move the control in the list.
    while (i < draw_list.size() && draw_list[i].z <= z)
        i++;
    draw_list.insert(draw_list.begin() + (long)i, gui_draw_entry{c, z});
}

void gui::RemoveFromDrawList(control* c)
{
    for (size_t i = 0; i < draw_list.size(); i++)
        if (draw_list[i].ctrl == c)
        {
            draw_list.erase(draw_list.begin() + (long)i);
            return;
        }
}

void gui::SetActiveControl(control* c)
{
    if (c == active) return;
    control* old = active;
    // active changes before either callback runs, so SetIdle of the old control already sees the
    // new one in place. Setting the same control again triggers nothing.
    active = c;
    if (old) old->SetIdle();
    if (c) c->SetActive();
}

bool gui::SetActiveControlByPath(const char* path)
{
    control* c = FindControl(path);
    if (!c) return false;
    SetActiveControl(c);
    return true;
}

void gui::EndActivationIn(group* env)
{
    // Contains also looks through attached groups, so an active control nested inside env loses
    // its activation as well.
    if (active && env && env->Contains(active)) SetActiveControl(nullptr);
}

bool gui::Queue(unsigned kind, group* target)
{
    if (changes.size() >= GUI_MAX_QUEUED_CHANGES)
    {
        EngineLogf("GUI: change queue full, change %u dropped", kind);
        return false;
    }
    changes.push_back(gui_change{kind, target, 0});
    return true;
}

bool gui::ChangeScreen(const char* screen_name)
{
    screen* s = FindScreen(screen_name);
    if (!s)
    {
        SetError("Screen <%s> not found", screen_name ? screen_name : "");
        return false;
    }
    // The order of the entries matters: first everything starts closing, then the screen is
    // exchanged once that has finished, and only then does the start window open on top of the new
    // screen.
    Queue(CHANGE_CLOSE_ALL, nullptr);
    Queue(CHANGE_SCREEN, s);
    if (s->start_window) OpenWindow(s->start_window);
    return true;
}

bool gui::OpenWindow(const char* window_name)
{
    window* w = FindWindowA(window_name);
    if (!w)
    {
        SetError("Window <%s> not found", window_name ? window_name : "");
        return false;
    }
    Queue(CHANGE_OPEN_WINDOW, w);
    return true;
}

bool gui::CloseActiveWindow()
{
    // This also covers an empty stack, where both pointers are null.
    if (top == current)
    {
        SetError("Cannot close the screen");
        return false;
    }
    // Closing takes two entries because the first only starts it, and the second stays at the
    // front of the queue until the controls report that they are closed.
    Queue(CHANGE_CLOSE_TOP, nullptr);
    Queue(CHANGE_RELEASE_TOP, nullptr);
    return true;
}

bool gui::ChangeActiveWindow(const char* window_name)
{
    // The queue then holds close, release and open, so the new window appears only after the old
    // one has gone.
    if (!CloseActiveWindow()) return false;
    return OpenWindow(window_name);
}

namespace
{
// True when w is the screen or one of the windows of the stack that ends at top.
bool OnStack(screen* top, screen* w)
{
    for (screen* s = top; s;)
    {
        if (s == w) return true;
        window* win = dynamic_cast<window*>(s);
        s = win ? win->below : nullptr;
    }
    return false;
}
} // namespace

void gui::ExecuteChange()
{
    unsigned done = 0;
    while (!changes.empty())
    {
        // Triggers run from this loop can queue further changes, so two that keep reopening each
        // other would never let the queue run empty. The limit ends the frame, and the remaining
        // entries are taken up at the next Draw.
        if (done++ >= GUI_MAX_CHANGES_PER_FRAME)
        {
            EngineLogf("GUI: more than %u changes in one frame, the rest waits", GUI_MAX_CHANGES_PER_FRAME);
            return;
        }
        // A copy is taken because the entry is erased in the middle of most cases, while kind and
        // target are still needed.
        gui_change ch = changes.front();
        switch (ch.kind)
        {
        case CHANGE_CLOSE_ALL:
            changes.erase(changes.begin());
            // Activation ends before the controls start closing, so the active control goes idle
            // first and does not keep running during the close.
            EndActivationIn(current);
            EndActivationIn(top);
            if (current) current->CloseControls();
            if (top && top != current) top->CloseControls();
            break;
        case CHANGE_SCREEN:
        {
            // Only the screen and the top window are waited for; windows between them are released
            // without a closing phase.
            bool ready = (!current || current->ReadyForRelease()) && (!top || top->ReadyForRelease());
            if (!ready)
            {
                // Returning leaves this entry at the front, so later changes wait as well and the
                // count rises by one per frame. With a limit of 3, two frames would wait and the
                // third would force the change.
                if (++changes.front().waited < GUI_CHANGE_FORCE_FRAMES) return;
                EngineLogf("GUI: screen <%s> did not finish closing, forced",
                           current && current->name ? current->name : "");
            }
            if (current)
            {
                for (window* w = current->above; w;)
                {
                    // The next link is read first, because the window's own links are cleared
                    // before its OnClose trigger runs.
                    window* next = w->above;
                    w->ReleaseControls();
                    w->above = nullptr;
                    w->below = nullptr;
                    w->OnClose->Execute(w);
                    w = next;
                }
                current->above = nullptr;
                current->ReleaseControls();
                current->OnClose->Execute(current);
            }
            else if (top)
            {
                // Windows opened before any screen.
                for (screen* s = top; s;)
                {
                    window* w = dynamic_cast<window*>(s);
                    s->ReleaseControls();
                    s->above = nullptr;
                    s = w ? w->below : nullptr;
                    if (w) w->below = nullptr;
                }
            }
            active = nullptr;
            screen* s = static_cast<screen*>(ch.target);
            current = s;
            top = s;
            s->above = nullptr;
            s->LoadControls(0);
            // The entry is removed before OnOpen runs, and the controls are already loaded, so the
            // trigger can work with them; changes it queues line up behind those already waiting.
            changes.erase(changes.begin());
            s->OnOpen->Execute(s);
            break;
        }
        case CHANGE_CLOSE_TOP:
            changes.erase(changes.begin());
            if (top && top != current)
            {
                EndActivationIn(top);
                top->CloseControls();
            }
            break;
        case CHANGE_RELEASE_TOP:
        {
            if (!top || top == current)
            {
                // Closed already (closing twice in one frame): nothing is left to release.
                changes.erase(changes.begin());
                break;
            }
            if (!top->ReadyForRelease())
            {
                if (++changes.front().waited < GUI_CHANGE_FORCE_FRAMES) return;
                EngineLogf("GUI: window <%s> did not finish closing, forced", top->name ? top->name : "");
            }
            active = nullptr;
            window* w = static_cast<window*>(top);
            w->ReleaseControls();
            changes.erase(changes.begin());
            // The window below is noted before OnClose runs. top still points at the closing
            // window during that trigger and moves down only afterwards.
            screen* below = w->below;
            w->OnClose->Execute(w);
            top = below;
            if (top) top->above = nullptr;
            w->below = nullptr;
            w->above = nullptr;
            break;
        }
        case CHANGE_OPEN_WINDOW:
        {
            window* w = static_cast<window*>(ch.target);
            changes.erase(changes.begin());
            // A window has only one pair of links, so opening it a second time would make the
            // stack loop back on itself.
            if (OnStack(top, w))
            {
                EngineLogf("GUI: window <%s> is already open", w->name ? w->name : "");
                break;
            }
            SetActiveControl(nullptr);
            if (top)
            {
                // The old top gets no more mouse tests while it is covered, unless it is a screen
                // under a check_screen window, so its hover has to be ended here or it would stay
                // lit.
                top->ClearSelected();
                top->above = w;
            }
            w->below = top;
            w->above = nullptr;
            top = w;
            // The window is fully linked and its controls are loaded before OnOpen, so the trigger
            // finds it as the top of the stack.
            w->LoadControls(0);
            w->OnOpen->Execute(w);
            break;
        }
        default:
            changes.erase(changes.begin());
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// gui: look-ups
// ---------------------------------------------------------------------------------------------------

control* gui::FindControl(const char* path)
{
    if (!path) return nullptr;
    // The path splits at the first dot: "main.ok" is control ok in environment main, and
    // "main.a.b" looks for a control named "a.b". A path without a dot finds nothing.
    const char* dot = std::strchr(path, '.');
    if (!dot) return nullptr;
    std::string env(path, (size_t)(dot - path));
    // Screens come before windows and windows before groups. The first environment with the name
    // decides, so a control missing there is not looked for in a window or group of the same name.
    group* g = FindScreen(env.c_str());
    if (!g) g = FindWindowA(env.c_str());
    if (!g) g = FindGroup(env.c_str());
    return g ? g->FindControl(dot + 1) : nullptr;
}

group* gui::FindGroup(const char* group_name)
{
    if (!group_name) return nullptr;
    for (unsigned i = 0; groups[i]; i++)
        if (groups[i]->name && std::strcmp(groups[i]->name, group_name) == 0) return groups[i];
    return nullptr;
}

screen* gui::FindScreen(const char* screen_name)
{
    if (!screen_name) return nullptr;
    for (unsigned i = 0; screens[i]; i++)
        if (screens[i]->name && std::strcmp(screens[i]->name, screen_name) == 0) return screens[i];
    return nullptr;
}

window* gui::FindWindowA(const char* window_name)
{
    if (!window_name) return nullptr;
    for (unsigned i = 0; windows[i]; i++)
        if (windows[i]->name && std::strcmp(windows[i]->name, window_name) == 0) return windows[i];
    return nullptr;
}
