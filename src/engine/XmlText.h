// Texts handed to TinyXML: a private copy followed by NULs, so the parser cannot read past its end.
#pragma once

#include <cstddef>
#include <tinyxml.h>
#include <vector>

// NULs kept after a text's end. TinyXML steps over a whole UTF-8 sequence (up to four bytes) without
// looking at its tail bytes, so a text that ends inside one walks past a single terminator.
#define XML_TEXT_PAD 16

// A copy of n bytes of text with XML_TEXT_PAD NULs after them.
class XmlText
{
  public:
    XmlText(const char* data, size_t n);
    // The padded text.
    const char* c_str() const { return bytes.data(); }

  private:
    std::vector<char> bytes; // the text, then the padding
};

// Parses n bytes of text into doc through a padded copy (parsing stops at a NUL inside the text).
void ParseXmlText(TiXmlDocument& doc, const char* data, size_t n,
                  TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN);
// Same for a NUL-terminated text (null parses as an empty text).
void ParseXmlText(TiXmlDocument& doc, const char* text, TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN);
