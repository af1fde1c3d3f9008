// Padded copies of XML texts for TinyXML.
#include "engine/XmlText.h"

#include <cstring>

XmlText::XmlText(const char* data, size_t n) : bytes(n + XML_TEXT_PAD, '\0')
{
    // The vector already holds only NULs, so copying n bytes leaves the padding intact behind
    // them, and null data reads as an empty text.
    if (data && n) std::memcpy(bytes.data(), data, n);
}

void ParseXmlText(TiXmlDocument& doc, const char* data, size_t n, TiXmlEncoding encoding)
{
    XmlText text(data, data ? n : 0);
    doc.Parse(text.c_str(), nullptr, encoding);
}

void ParseXmlText(TiXmlDocument& doc, const char* text, TiXmlEncoding encoding)
{
    ParseXmlText(doc, text, text ? std::strlen(text) : 0, encoding);
}
