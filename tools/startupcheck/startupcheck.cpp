// qx_startupcheck: checks a start-up file: unique labels, at most 9999 files, every file an existing
// regular file, "/" as the only separator, no two paths that differ only in letter case.
#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/XmlText.h"

namespace
{

// Parses a start-up XML file, walks the file elements inside its top-level groups, and checks
// labels, paths and the files on disk as it goes. Findings go through Problem, which prints a line
// and raises the shared counter below, so one run can report many of them. A start-up file that
// cannot be read or parsed, or that has no root element, ends the run at once. The counter is read
// after the walk, the count limit and the required labels, and the stamp is written only if it is
// still zero.
int errors = 0;

// Reports one problem.
void Problem(const std::string& file, int row, const std::string& what)
{
    fprintf(stderr, "%s(%d): %s\n", file.c_str(), row, what.c_str());
    ++errors;
}

int Usage()
{
    fprintf(stderr,
            "usage: qx_startupcheck <Quandrix.xml> [--root <dir>] [--require <label>]... [--stamp <file>]\n"
            "  --root: folder the paths are relative to (default: the start-up file's folder)\n"
            "  --require: a label that must be defined\n");
    // Status 2 marks a wrong command line; a failed check returns 1.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    std::string startup = argv[1], root, stamp;
    bool root_given = false;
    std::vector<std::string> required;
    for (int i = 2; i < argc; ++i)
    {
        std::string a = argv[i];
        // An option given last, without its value, fails the i + 1 test and falls through to
        // Usage.
        if (a == "--root" && i + 1 < argc)
        {
            root = argv[++i];
            root_given = true;
        }
        else if (a == "--require" && i + 1 < argc)
            required.push_back(argv[++i]);
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else
            return Usage();
    }
    if (!root_given)
    {
        // "data/q.xml" gives "data", a bare "q.xml" gives ".", and "/q.xml" gives an empty root,
        // which still works because the path is joined with "/" later.
        size_t s = startup.rfind('/');
        root = s == std::string::npos ? "." : startup.substr(0, s);
    }
    std::ifstream in(startup, std::ios::binary);
    if (!in)
    {
        fprintf(stderr, "qx_startupcheck: cannot read %s\n", startup.c_str());
        return 1;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    TiXmlDocument doc;
    // str() returns a temporary, so this named copy keeps the bytes alive while the parser reads
    // them through a pointer.
    const std::string text = ss.str();
    ParseXmlText(doc, text.data(), text.size(), TIXML_ENCODING_UNKNOWN);
    if (doc.Error())
    {
        fprintf(stderr, "%s(%d,%d): %s\n", startup.c_str(), doc.ErrorRow(), doc.ErrorCol(), doc.ErrorDesc());
        return 1;
    }
    TiXmlElement* r = doc.FirstChildElement();
    if (!r)
    {
        fprintf(stderr, "%s: no root element\n", startup.c_str());
        return 1;
    }
    const char* res = r->Attribute("res_path");
    std::map<std::string, int> labels;
    std::map<std::string, std::string> lower_paths;
    int count = 0;
    for (TiXmlElement* e = r->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (e->ValueStr() == "file") Problem(startup, e->Row(), "file element outside a group gets no id");
        if (e->ValueStr() != "group") continue;
        const char* gp = e->Attribute("path");
        for (TiXmlElement* g = e->FirstChildElement(); g; g = g->NextSiblingElement())
        {
            // The walk does not descend into a nested group, so its files are neither counted nor
            // checked.
            if (g->ValueStr() == "group") Problem(startup, g->Row(), "nested group: its files get no id");
            if (g->ValueStr() != "file") continue;
            ++count;
            const char* l = g->Attribute("label");
            const char* p = g->Attribute("path");
            // emplace leaves an existing entry alone, so for a duplicate labels[l] is still the
            // row of the first use.
            if (!l || !*l)
                Problem(startup, g->Row(), "file without a label cannot be found");
            else if (!labels.emplace(l, g->Row()).second)
                Problem(startup, g->Row(),
                        std::string("label <") + l + "> already used on line " + std::to_string(labels[l]));
            // Leaving here guarantees that full is not empty when full[0] is read below.
            if (!p || !*p)
            {
                Problem(startup, g->Row(), "file without a path");
                continue;
            }
            std::string full = std::string(res ? res : "") + (gp ? gp : "") + p;
            if (full.find('\\') != std::string::npos)
                Problem(startup, g->Row(), "path <" + full + "> uses a backslash; use /");
            if (full.size() >= 1024) Problem(startup, g->Row(), "path longer than 1023 characters");
            std::string lower = full;
            for (char& c : lower)
                c = (char)tolower((unsigned char)c);
            // The key is the lower-case path and the value its first spelling: "a/B.png" after
            // "a/b.png" is reported, while an exact repeat passes.
            auto it = lower_paths.find(lower);
            if (it != lower_paths.end() && it->second != full)
                Problem(startup, g->Row(),
                        "paths <" + full + "> and <" + it->second + "> differ only in letter case");
            lower_paths.emplace(lower, full);
            // Absolute paths are opened as they stand, as the game and the packer read them.
            std::string disk = full[0] == '/' ? full : root + "/" + full;
            struct stat st;
            if (stat(disk.c_str(), &st) != 0)
                Problem(startup, g->Row(), "file <" + disk + "> does not exist");
            else if (!S_ISREG(st.st_mode))
                Problem(startup, g->Row(), "<" + disk + "> is not a regular file");
        }
    }
    // Row 0 stands for a finding about the file as a whole.
    if (count > 9999) Problem(startup, 0, "more than 9999 files (" + std::to_string(count) + ")");
    for (const std::string& l : required)
        if (!labels.count(l)) Problem(startup, 0, "required label <" + l + "> is not defined");
    if (errors)
    {
        fprintf(stderr, "%s: %d problem(s)\n", startup.c_str(), errors);
        return 1;
    }
    if (!stamp.empty())
    {
        // The data build depends on the stamp: a stamp that cannot be written is a failed check.
        FILE* f = fopen(stamp.c_str(), "w");
        // fprintf may only fill a buffer, so a full disk can show up first at fclose; both results
        // count.
        bool ok = f && fprintf(f, "%d files\n", count) > 0;
        if (f && fclose(f) != 0) ok = false;
        if (!ok)
        {
            fprintf(stderr, "qx_startupcheck: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    return 0;
}
