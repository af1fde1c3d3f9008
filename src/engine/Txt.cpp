// Text table and bitmap fonts.
#include "engine/Txt.h"

#include <GL/gl.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>
#include <vector>

#include "engine/FileSys.h"
#include "engine/Res.h"

// Turns an XML document into bitmap fonts and named texts, then measures and draws lines with them
// through fixed-function GL. Loading builds the fonts first, cutting a strip texture into one quad
// per character, and then reads the texts. Glyph widths and gaps are stored as fractions of the
// strip's height, so measuring and drawing share the same numbers and the font size is applied
// last. The overloads that take names look up the font or text and pass it on to those that take
// pointers. Failures leave a message in a shared error buffer that later successes do not clear.
txt TXT;

namespace
{

// Heap copy of s (new[]), null for null or empty.
char* DupLine(const char* s)
{
    if (!s || !*s) return nullptr;
    size_t n = strlen(s);
    char* r = new char[n + 1];
    memcpy(r, s, n + 1);
    return r;
}

// Draws n vertices of quads with texture t, the texture matrix scaled to the image's part.
void DrawQuads(tex2D* t, const vertex* p, const vertex2D* c, size_t n)
{
    if (!t || n == 0) return;
    glBindTexture(GL_TEXTURE_2D, t->id);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    // Glyph coordinates run from 0 to 1 over the image, but the GL texture is padded. For a
    // 200-pixel image in a 256-pixel texture s is 0.78125, so u = 1 lands on the image's right
    // edge and not in the padding.
    glScalef(t->s, t->t, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // A colour or normal array left enabled by other drawing would be read for these vertices too;
    // with it off, the current colour applies.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, p);
    glTexCoordPointer(2, GL_FLOAT, 0, c);
    glDrawArrays(GL_QUADS, 0, (GLsizei)n);
    // The pop must come while the texture matrix is still selected. The mode is then left at
    // GL_MODELVIEW, which the callers' own glPopMatrix relies on.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

void ParseNumbersFromString(const char* s, int* out, int* count, int cap)
{
    // A null string leaves both out and count untouched, so callers set their defaults beforehand.
    if (!s) return;
    int n = 0;
    const char* p = s;
    while (true)
    {
        // atoi stops at the comma, so the string needs no splitting. Pieces beyond cap are still
        // counted but not stored.
        if (out && n < cap) out[n] = atoi(p);
        ++n;
        const char* c = strchr(p, ',');
        if (!c) break;
        p = c + 1;
    }
    if (count) *count = n;
}

font::font() : name(nullptr), size(1), height(1), distance(0), texture(nullptr)
{
    for (int i = 0; i < 256; ++i)
    {
        glyphs[i] = nullptr;
        widths[i] = 0;
        u0[i] = u1[i] = 0;
    }
}

font::~font()
{
    delete[] name;
    for (int i = 0; i < 256; ++i)
        delete glyphs[i];
    RES.Free(texture);
}

text::text() : name(nullptr) {}
text::~text()
{
    delete[] name;
    ClearLines();
}

void text::AddLine(const char* s)
{
    // A null result is still added as a line, so blank lines keep their place in the line count
    // and the layout.
    lines.New(DupLine(s));
}

void text::ClearLines()
{
    for (auto* n = lines.head.next; n; n = n->next)
        delete[] n->value;
    lines.DeleteAll();
}

txt::txt() : batch(true)
{
    error[0] = 0;
}
txt::~txt()
{
    Release();
}

bool txt::Load()
{
    unsigned long id = FILESYS.GetFileId("TEXT");
    if (!id)
    {
        snprintf(error, sizeof error, "%s", FILESYS.GetError());
        return false;
    }
    TiXmlDocument doc;
    if (!FILESYS.LoadXML((int)id, &doc))
    {
        // LoadXML can fail in the parser or before it; a parser error is reported with its row and
        // column, otherwise the file system's reason is used.
        if (doc.Error())
        {
            const char* d = doc.ErrorDesc();
            snprintf(error, sizeof error, "GUI: (%i,%i): %s", doc.ErrorRow(), doc.ErrorCol(), d ? d : "");
        }
        else
        {
            snprintf(error, sizeof error, "%s", FILESYS.GetError());
        }
        return false;
    }
    return LoadDocument(&doc);
}

// Stops at the first font whose texture fails: fonts already added stay, and no text is read.
// Nothing is cleared beforehand, so a second document adds to the first, and for a duplicate name
// the lookups return the earlier entry.
bool txt::LoadDocument(TiXmlDocument* doc)
{
    if (!doc) return false;
    // The fonts' textures are decoded together, each on its own core.
    std::vector<const char*> textures;
    for (TiXmlElement* e = doc->FirstChildElement("font"); e; e = e->NextSiblingElement("font"))
        textures.push_back(e->Attribute("texture"));
    RES.DecodeTexturesAhead(textures);
    for (TiXmlElement* e = doc->FirstChildElement("font"); e; e = e->NextSiblingElement("font"))
    {
        font* f = new font;
        const char* nm = e->Attribute("name");
        f->name = DupLine(nm);
        double sz = 1;
        if (e->Attribute("size")) sz = atof(e->Attribute("size"));
        f->size = (float)sz;
        const char* tex = e->Attribute("texture");
        f->texture = (tex2D*)RES.Load(tex, RES_TEXTURE);
        if (!f->texture)
        {
            // A font without a texture label names none; the cache's text would be a stale one.
            if (tex)
                snprintf(error, sizeof error, "%s", RES.GetError());
            else
                snprintf(error, sizeof error, "<%s> texture not loaded.", "");
            delete f;
            return false;
        }
        // From here the list owns f and Release deletes it; the failure path above deletes it by
        // hand because it was not yet listed.
        fonts.New(f);
        int dist = 0;
        if (e->Attribute("chars_dist")) dist = atoi(e->Attribute("chars_dist"));
        BuildFont(f, e->Attribute("chars"), e->Attribute("chars_width"), dist);
    }
    for (TiXmlElement* e = doc->FirstChildElement("text"); e; e = e->NextSiblingElement("text"))
    {
        text* t = new text;
        t->name = DupLine(e->Attribute("name"));
        // A value attribute wins: any line children are then ignored.
        if (const char* v = e->Attribute("value"))
        {
            t->AddLine(v);
        }
        else
        {
            for (TiXmlElement* l = e->FirstChildElement("line"); l; l = l->NextSiblingElement("line"))
                t->AddLine(l->Attribute("value"));
        }
        texts.New(t);
    }
    return true;
}

bool txt::BuildFont(font* f, const char* chars, const char* widths, int dist)
{
    tex2D* t = f->texture;
    // Without a recorded image size, the unpadded size is recovered from the GL size and the used
    // fraction, as in 256 x 0.78125 = 200.
    float W = t->image_width ? (float)t->image_width : (float)t->width * t->s;
    float H = t->image_height ? (float)t->image_height : (float)t->height * t->t;
    if (W <= 0 || H <= 0) return false;
    int table[256] = {0};
    ParseNumbersFromString(widths, table, nullptr, 256);
    // Pixels become glyph heights: a gap of 2 on a strip 32 pixels high is stored as 0.0625.
    f->distance = (float)dist / H;
    f->height = 1;
    if (!chars) return true;
    size_t n = strnlen(chars, 255);
    int cursor = 0;
    int prev = 0; // a leading repeat repeats nothing
    long x = 0;
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char code = (unsigned char)chars[i];
        int pw = 0;
        if (cursor < 256)
        {
            // A negative entry repeats the previous width that many times. "10,-2,6" gives 10, 10,
            // 10, 6: the -2 counts up to -1 and then 0 while the cursor waits, and then the cursor
            // moves on. Characters past the end of the list meet the table's zeros and get width
            // 0.
            int v = table[cursor];
            if (v >= 0)
            {
                pw = v;
                ++cursor;
            }
            else
            {
                pw = prev;
                if (++table[cursor] == 0) ++cursor;
            }
        }
        prev = pw;
        float w = (float)pw / H;
        mesh* m = f->glyphs[code];
        // A character listed twice reuses its mesh and takes the later slice; x still advances
        // past both slices.
        if (!m) m = f->glyphs[code] = new mesh;
        m->Init(1, MESH_QUADS, t);
        // The slice's edges as fractions of the image: with W = 200, x = 10 and pw = 10 they are
        // 0.05 and 0.1.
        float a = (float)x / W, b = (float)(x + pw) / W;
        // The quad is centred on the origin, which is why the printing code moves half a width
        // before a glyph and half after it.
        m->AddVertex(vertex(-w / 2, 0.5f, 0), vertex2D(a, 0));
        m->AddVertex(vertex(-w / 2, -0.5f, 0), vertex2D(a, 1));
        m->AddVertex(vertex(w / 2, -0.5f, 0), vertex2D(b, 1));
        m->AddVertex(vertex(w / 2, 0.5f, 0), vertex2D(b, 0));
        f->widths[code] = w;
        f->u0[code] = a;
        f->u1[code] = b;
        x += pw;
    }
    return true;
}

text* txt::FindText(const char* format, ...)
{
    if (!format) return nullptr;
    char key[256];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(key, sizeof key, format, ap);
    va_end(ap);
    // vsnprintf returns the full length it needed, so a key that was cut short is refused instead
    // of matching some other text.
    if (n < 0 || (size_t)n >= sizeof key) return nullptr;
    return FindTextKey(key);
}

text* txt::FindTextKey(const char* key)
{
    if (!key) return nullptr;
    for (auto* n = texts.head.next; n; n = n->next)
        if (n->value->name && strcmp(n->value->name, key) == 0) return n->value;
    return nullptr;
}

font* txt::FindFont(const char* name)
{
    if (!name) return nullptr;
    for (auto* n = fonts.head.next; n; n = n->next)
        if (n->value->name && strcmp(n->value->name, name) == 0) return n->value;
    return nullptr;
}

float txt::Unscaled(const char* s, font* f)
{
    float sum = 0;
    for (const unsigned char* p = (const unsigned char*)s; *p; ++p)
        sum += f->widths[*p] + f->distance;
    // The loop adds a gap after every character, and the last one is taken off here. Two glyphs
    // 0.5 wide with a gap of 0.1 measure 1.1. Callers check s and f for null first.
    return sum - f->distance;
}

float txt::LineLength(const char* s, font* f)
{
    if (!s || !f) return 0;
    return Unscaled(s, f) * f->size;
}

float txt::LineLengthUnScaled(const char* s, font* f)
{
    if (!s || !f) return 0;
    return Unscaled(s, f);
}

float txt::LineLength(const char* s, const char* fontName)
{
    font* f = FindFont(fontName);
    if (!f)
    {
        snprintf(error, sizeof error, "Font <%s> not found.", fontName ? fontName : "");
        return 0;
    }
    return LineLength(s, f);
}

float txt::LineLength(text* t, font* f)
{
    if (!t || !f) return 0;
    float best = 0;
    for (auto* n = t->lines.head.next; n; n = n->next)
    {
        float l = n->value ? LineLength(n->value, f) : 0;
        if (l > best) best = l;
    }
    return best;
}

float txt::TextHeight(text* t, font* f)
{
    if (!t || !f) return 0;
    // Line spacing from text_format is not applied, so this matches the block PrintText lays out
    // only when spacing is 1.
    return f->height * f->size * (float)t->lines.count;
}

void txt::PrintLine(const char* s, vertex pos, font* f, unsigned char align, float scale)
{
    if (!s || !f) return;
    glPushMatrix();
    glTranslatef(pos.x, pos.y, pos.z);
    // Scaling after the translation keeps pos in the caller's units; from here on, distances are
    // in glyph heights.
    glScalef(f->size, f->size, 1);
    glScalef(scale, scale, 1);
    float len = *s ? Unscaled(s, f) : -f->distance;
    // The shift is how far the line starts to the left of pos: for a length of 1.1, centring gives
    // 0.55 and right alignment 1.1. Other align values count as left.
    float shift = align == 2 ? len / 2 : align == 3 ? len : 0;
    if (batch)
    {
        // One array of quads at the same pen positions the glyph-by-glyph path uses.
        static std::vector<vertex> pv;
        static std::vector<vertex2D> cv;
        // The buffers are static and keep their memory between calls, so they must be emptied
        // first, and two threads must not print at once.
        pv.clear();
        cv.clear();
        float pen = -shift;
        for (const unsigned char* p = (const unsigned char*)s; *p; ++p)
        {
            mesh* g = f->glyphs[*p];
            if (!g)
            {
                snprintf(error, sizeof error, "Character <%c> not defined.", *p);
                // A missing glyph is noted in error and skipped without moving the pen; the rest
                // of the line still prints.
                continue;
            }
            float w = f->widths[*p];
            float cx = pen + w / 2;
            for (unsigned k = 0; k < g->count; ++k)
            {
                // The offset is added to the vertices because the matrix cannot change between
                // glyphs within one draw call.
                pv.push_back(vertex(g->positions[k].x + cx, g->positions[k].y, g->positions[k].z));
                cv.push_back(g->coords[k]);
            }
            // From pen 0, a glyph 0.5 wide is centred at 0.25 and, with a gap of 0.1, the next one
            // starts at 0.6.
            pen = cx + w / 2 + f->distance;
        }
        DrawQuads(f->texture, pv.data(), cv.data(), pv.size());
    }
    else
    {
        glTranslatef(-shift, 0, 0);
        for (const unsigned char* p = (const unsigned char*)s; *p; ++p)
        {
            mesh* g = f->glyphs[*p];
            if (!g)
            {
                snprintf(error, sizeof error, "Character <%c> not defined.", *p);
                continue;
            }
            float w = f->widths[*p];
            // The matrix plays the pen's part here, and the moves add up until the final
            // glPopMatrix drops them.
            glTranslatef(w / 2, 0, 0);
            g->Draw(f->texture);
            glTranslatef(w / 2 + f->distance, 0, 0);
        }
    }
    glPopMatrix();
}

void txt::PrintLine(const char* s, vertex pos, const char* fontName, unsigned char align)
{
    font* f = FindFont(fontName);
    if (!f)
    {
        snprintf(error, sizeof error, "Font <%s> not found.", fontName ? fontName : "");
        return;
    }
    PrintLine(s, pos, f, align, 1);
}

void txt::PrintText(text* t, vertex pos, font* f, text_format& fmt)
{
    if (!t || !f) return;
    float h = f->size * f->height * fmt.spacing;
    // Vertical alignment uses this number even if fewer lines remain after first: with 5 lines,
    // first = 2 and lines = 0, three are printed but the block is placed as five.
    uint32_t n = fmt.lines ? fmt.lines : t->lines.count;
    float top = pos.y;
    if (fmt.valign == 2)
        top = pos.y + h * (float)n / 2;
    else if (fmt.valign == 3)
        top = pos.y + h * (float)n;
    // y grows upwards and glyphs are centred on it, hence the half line. With h = 10, n = 3,
    // centred at 0, top is 15 and the lines sit at 10, 0 and -10.
    float y = top - h / 2;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Summed in 64 bits: a first line near the top of the range must not wrap round to line 0.
        uint64_t idx = (uint64_t)fmt.first + i;
        if (idx >= t->lines.count) break;
        const char* line = t->lines[(int)idx];
        // PrintLine returns at once for a null line, yet y still moves down, which leaves the
        // blank row.
        PrintLine(line, vertex(pos.x, y, pos.z), f, fmt.halign, 1);
        y -= h;
    }
}

void txt::PrintText(const char* key, vertex pos, const char* fontName, text_format& fmt)
{
    font* f = FindFont(fontName);
    if (!f)
    {
        snprintf(error, sizeof error, "Font <%s> not found.", fontName ? fontName : "");
        return;
    }
    text* t = FindTextKey(key);
    if (!t)
    {
        snprintf(error, sizeof error, "Text <%s> not found.", key ? key : "");
        return;
    }
    PrintText(t, pos, f, fmt);
}

void txt::PrintChar(unsigned char c, vertex pos, font* f)
{
    // The glyph is centred on pos, unlike a left-aligned line that starts there, and a missing one
    // is skipped without setting error.
    if (!f || !f->glyphs[c]) return;
    glPushMatrix();
    glTranslatef(pos.x, pos.y, pos.z);
    glScalef(f->size, f->size, 1);
    f->glyphs[c]->Draw(f->texture);
    glPopMatrix();
}

// Font and text pointers obtained earlier from the Find methods are dangling after this. The
// values are deleted before DeleteAll because the loops reach them through the list's nodes.
void txt::Release()
{
    for (auto* n = fonts.head.next; n; n = n->next)
        delete n->value;
    fonts.DeleteAll();
    for (auto* n = texts.head.next; n; n = n->next)
        delete n->value;
    texts.DeleteAll();
}
