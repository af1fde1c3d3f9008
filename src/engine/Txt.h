// Text table: named texts and bitmap fonts, and printing lines and blocks of text with them.
#pragma once

#include "engine/Types.h"

class mesh;
class tex2D;

// A bitmap font: one row of glyphs in one texture, each glyph a quad one unit high.
class font
{
  public:
    font();
    ~font();
    char* name;        // font name
    float size;        // line height in virtual units
    mesh* glyphs[256]; // glyph quad per byte code, null when the font lacks it
    float widths[256]; // glyph width in units of the glyph height
    float height;      // glyph height (1)
    float distance;    // space between glyphs in units of the glyph height
    tex2D* texture;    // the glyph strip, held through the resource cache
    float u0[256];     // left texture coordinate of each glyph
    float u1[256];     // right texture coordinate of each glyph
  private:
    font(const font&) = delete;
    font& operator=(const font&) = delete;
};

// A named text of one or more lines (a null line stands for an empty one).
class text
{
  public:
    text();
    ~text();
    char* name;        // key, null for a text owned by a control
    list<char*> lines; // owned lines
    // Appends a copy of s (null or empty stays null).
    void AddLine(const char* s);
    // Frees every line.
    void ClearLines();

  private:
    text(const text&) = delete;
    text& operator=(const text&) = delete;
};

// How PrintText lays out a text.
struct text_format
{
    unsigned char halign = 1; // 1 left, 2 centre, 3 right (other: left)
    unsigned char valign = 1; // 1 top, 2 centre, 3 bottom (other: top)
    float spacing = 1.0f;     // line-spacing factor
    uint32_t first = 0;       // first line printed
    uint32_t lines = 0;       // number of lines (0: all)
};

// The text table.
class txt
{
  public:
    txt();
    ~txt();
    // Reads the label "TEXT": every font, then every text.
    bool Load();
    // Same from a parsed document (used by Load, tools and tests).
    bool LoadDocument(class TiXmlDocument* doc);
    // The first text whose name equals the key formatted from format (at most 255 characters).
    text* FindText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The first text whose name is exactly key (keys from data are never used as formats).
    text* FindTextKey(const char* key);
    // The first font named name, or null.
    font* FindFont(const char* name);
    // Width of s in f: (sum of width + distance - distance) x size; 0 for null s or null f.
    float LineLength(const char* s, font* f);
    // Widest line of t (at least 0).
    float LineLength(text* t, font* f);
    // Width of s without the size factor.
    float LineLengthUnScaled(const char* s, font* f);
    // Looks the font up by name first.
    float LineLength(const char* s, const char* fontName);
    // height x size x number of lines.
    float TextHeight(text* t, font* f);
    // Prints one line at pos (align 1 left, 2 centre, 3 right) scaled by scale.
    void PrintLine(const char* s, vertex pos, font* f, unsigned char align, float scale = 1.0f);
    void PrintLine(const char* s, vertex pos, const char* fontName, unsigned char align);
    // Prints the lines of t as a block laid out by fmt.
    void PrintText(text* t, vertex pos, font* f, text_format& fmt);
    void PrintText(const char* key, vertex pos, const char* fontName, text_format& fmt);
    // Draws one glyph at pos scaled by the font size.
    void PrintChar(unsigned char c, vertex pos, font* f);
    // Deletes every font and text.
    void Release();
    // Reason for the last failure.
    const char* GetError() const { return error; }

    list<font*> fonts; // fonts in file order
    list<text*> texts; // texts in file order
    char error[1024];  // reason for the last failure
    // When true, PrintLine draws each line as one batch of quads (the same picture, fewer calls).
    bool batch;

  private:
    // Builds the glyphs of f from its attributes.
    bool BuildFont(font* f, const char* chars, const char* widths, int dist);
    // Unscaled line length of s.
    float Unscaled(const char* s, font* f);
};

// The one text table.
extern txt TXT;

// Splits s at commas and converts each piece with atoi into out (at most cap numbers); count gets
// the number of pieces. s is only read.
void ParseNumbersFromString(const char* s, int* out, int* count, int cap = 256);
