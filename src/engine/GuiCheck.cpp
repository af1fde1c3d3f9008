// Checks a GUI description the way the game depends on it, without loading it.
#include "engine/GuiCheck.h"

#include "engine/Utils.h"
#include "engine/XmlText.h"

#include <tinyxml.h>

#include <cstring>
#include <set>

// Reports the problems of a GUI description as a list of messages. CheckGuiDescription parses the
// text, then walks the tree twice: the first walk gathers the names that attributes may refer to,
// the second checks each environment and its controls against them. Two walks are needed because
// an element may refer to one that stands later in the text. CheckTriggers looks up the trigger
// names split off by TriggerListNames, and Where gives a message its place. A parse error or a
// missing root ends the check at once; other problems add up.
std::vector<std::string> TriggerListNames(const char* list)
{
    std::vector<std::string> names;
    if (!list) return names;
    std::string s(list);
    size_t start = 0;
    // With start equal to the size, the last pass finds an empty part and skips it, which covers
    // an empty list and a trailing semicolon. "Save;;Open(3)" gives Save and Open.
    while (start <= s.size())
    {
        size_t end = s.find(';', start);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        size_t open = part.find('(');
        names.push_back(open == std::string::npos ? part : part.substr(0, open));
    }
    return names;
}

namespace
{
// Where an element stands, for messages.
std::string Where(TiXmlElement* e)
{
    std::string w = "<";
    w += e->Value() ? e->Value() : "";
    if (const char* n = e->Attribute("name"))
    {
        w += " name=\"";
        w += n;
        w += "\"";
    }
    w += "> (line " + std::to_string(e->Row()) + ")";
    return w;
}

// Reports the unregistered trigger names of every "On..." attribute of e.
void CheckTriggers(TiXmlElement* e, hash<gui_trigger_fn>& triggers, std::vector<std::string>& out)
{
    for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    {
        const char* n = a->Name();
        // Case matters: OnClick is checked, onclick is passed over.
        if (!n || std::strncmp(n, "On", 2) != 0) continue;
        for (const std::string& t : TriggerListNames(a->Value()))
            if (!triggers.Find(t.c_str()))
                out.push_back(Where(e) + ": " + n + " names the unregistered trigger <" + t + ">");
    }
}
} // namespace

std::vector<std::string> CheckGuiDescription(const char* xml_text, gui_factory_fn factory,
                                             hash<gui_trigger_fn>& triggers)
{
    std::vector<std::string> out;
    TiXmlDocument doc;
    ParseXmlText(doc, xml_text);
    if (doc.Error())
    {
        out.push_back("GUI: (" + std::to_string(doc.ErrorRow()) + "," + std::to_string(doc.ErrorCol()) +
                      "): " + (doc.ErrorDesc() ? doc.ErrorDesc() : ""));
        return out;
    }
    TiXmlElement* root = doc.FirstChildElement();
    if (!root)
    {
        out.push_back("GUI: the description has no root element");
        return out;
    }
    CheckTriggers(root, triggers, out);
    std::set<std::string> group_names, window_names, control_paths;
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        unsigned kind = CheckStringValue(e->Value(), EnvironmentTypesStr);
        if (kind == 1 && e->Attribute("name")) group_names.insert(e->Attribute("name"));
        if (kind == 3 && e->Attribute("name")) window_names.insert(e->Attribute("name"));
        // A path joins the environment's and the control's name with a dot, so control "items" in
        // "main" becomes "main.items". Unless both have names, no path is stored for a scroll
        // attribute to match.
        const char* env = e->Attribute("name");
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            if (env && c->Attribute("name"))
                control_paths.insert(std::string(env) + "." + c->Attribute("name"));
    }
    if (const char* s = root->Attribute("start_screen"))
    {
        bool found = false;
        for (TiXmlElement* e = root->FirstChildElement("screen"); e; e = e->NextSiblingElement("screen"))
            if (e->Attribute("name") && std::strcmp(e->Attribute("name"), s) == 0) found = true;
        if (!found) out.push_back(std::string("start_screen names no screen <") + s + ">");
    }
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        unsigned kind = CheckStringValue(e->Value(), EnvironmentTypesStr);
        // A kind of 0 stands for a tag that is not in the table. The continue leaves out the
        // element's triggers and controls, so it yields this single message.
        if (!kind)
        {
            out.push_back(Where(e) + ": unknown environment tag");
            continue;
        }
        if (!e->Attribute("name")) out.push_back(Where(e) + ": environment without a name");
        // window_names is complete by now, so a window that stands after this element is found
        // too.
        if (kind == 2)
            if (const char* w = e->Attribute("start_window"))
                if (!window_names.count(w))
                    out.push_back(Where(e) + ": start_window names no window <" + w + ">");
        CheckTriggers(e, triggers, out);
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        {
            // A control is made just to see whether the factory knows the tag, and is deleted
            // again right away. With a null factory each control counts as unknown; delete accepts
            // the null.
            control* made = factory ? factory(c->Value()) : nullptr;
            if (!made) out.push_back(Where(c) + ": unknown control tag");
            delete made;
            if (!c->Attribute("name")) out.push_back(Where(c) + ": control without a name");
            CheckTriggers(c, triggers, out);
            if (const char* g = c->Attribute("group"))
                if (!group_names.count(g)) out.push_back(Where(c) + ": group names no group <" + g + ">");
            // The value has to be a full path as the first walk stored it; a control name without
            // its environment does not match.
            if (c->Value() && std::strcmp(c->Value(), "list") == 0)
                if (const char* s = c->Attribute("scroll"))
                    if (!control_paths.count(s))
                        out.push_back(Where(c) + ": scroll names no control <" + s + ">");
        }
    }
    return out;
}
