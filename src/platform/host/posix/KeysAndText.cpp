// Keyboard scancode (USB HID usage) to Mac virtual key codes, fixed key characters, and text
// conversions between UTF-8 and ISO-8859-1.
#include <cstring>

#include "platform/host/Host.h"

namespace host
{

int ScancodeToVK(int sc)
{
    // Letters a..z (usages 4..29).
    static const int kLetters[26] = {0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22,
                                     0x26, 0x28, 0x25, 0x2E, 0x2D, 0x1F, 0x23, 0x0C, 0x0F,
                                     0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06};
    // Digits 1..9, 0 (usages 30..39).
    static const int kDigits[10] = {0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19, 0x1D};
    if (sc >= 4 && sc <= 29) return kLetters[sc - 4];
    if (sc >= 30 && sc <= 39) return kDigits[sc - 30];
    if (sc >= 89 && sc <= 94) return 0x53 + (sc - 89); // keypad 1..6
    switch (sc)
    {
    case 40:
        return 0x24; // Return
    case 41:
        return 0x35; // Escape
    case 42:
        return 0x33; // Backspace
    case 43:
        return 0x30; // Tab
    case 44:
        return 0x31; // Space
    case 45:
        return 0x1B; // -
    case 46:
        return 0x18; // =
    case 47:
        return 0x21; // [
    case 48:
        return 0x1E; // ]
    case 49:
        return 0x2A; // backslash
    case 50:
        return 0x2A; // non-US #
    case 51:
        return 0x29; // ;
    case 52:
        return 0x27; // '
    case 53:
        return 0x32; // `
    case 54:
        return 0x2B; // ,
    case 55:
        return 0x2F; // .
    case 56:
        return 0x2C; // /
    case 58:
        return 0x7A; // F1
    case 59:
        return 0x78; // F2
    case 60:
        return 0x63; // F3
    case 61:
        return 0x76; // F4
    case 62:
        return 0x60; // F5
    case 63:
        return 0x61; // F6
    case 64:
        return 0x62; // F7
    case 65:
        return 0x64; // F8
    case 66:
        return 0x65; // F9
    case 67:
        return 0x6D; // F10
    case 68:
        return 0x67; // F11
    case 69:
        return 0x6F; // F12
    case 73:
        return 0x72; // Insert (Help)
    case 117:
        return 0x72; // Help
    case 74:
        return 0x73; // Home
    case 75:
        return 0x74; // Page Up
    case 76:
        return 0x75; // forward Delete
    case 77:
        return 0x77; // End
    case 78:
        return 0x79; // Page Down
    case 79:
        return 0x7C; // Right
    case 80:
        return 0x7B; // Left
    case 81:
        return 0x7D; // Down
    case 82:
        return 0x7E; // Up
    case 83:
        return 0x47; // Num Lock / Clear
    case 84:
        return 0x4B; // keypad /
    case 85:
        return 0x43; // keypad *
    case 86:
        return 0x4E; // keypad -
    case 87:
        return 0x45; // keypad +
    case 88:
        return 0x4C; // keypad Enter
    case 95:
        return 0x59; // keypad 7
    case 96:
        return 0x5B; // keypad 8
    case 97:
        return 0x5C; // keypad 9
    case 98:
        return 0x52; // keypad 0
    case 99:
        return 0x41; // keypad .
    case 100:
        return 0x0A; // non-US backslash (ISO section key)
    case 103:
        return 0x51; // keypad =
    case 104:
        return 0x69; // F13
    case 105:
        return 0x6B; // F14
    case 106:
        return 0x71; // F15
    default:
        return -1;
    }
}

uint8_t FixedKeyChar(int sc, bool control)
{
    if (control && sc >= 4 && sc <= 29) return uint8_t(('a' + (sc - 4)) & 0x1F);
    if ((sc >= 58 && sc <= 69) || (sc >= 104 && sc <= 106)) return 16; // function keys
    switch (sc)
    {
    case 40:
        return 13;
    case 88:
        return 3;
    case 43:
        return 9;
    case 42:
        return 8;
    case 41:
    case 156:
    case 216:
        return 27;
    case 76:
        return 127;
    case 80:
        return 28;
    case 79:
        return 29;
    case 82:
        return 30;
    case 81:
        return 31;
    case 74:
        return 1;
    case 77:
        return 4;
    case 75:
        return 11;
    case 78:
        return 12;
    case 73:
    case 117:
        return 5;
    default:
        return 0;
    }
}

namespace
{
// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp)
{
    const uint8_t c = uint8_t(s[i]);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (!len || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? c & 0x1Fu : len == 3 ? c & 0x0Fu : c & 0x07u;
    for (size_t k = 1; k < len; ++k)
    {
        const uint8_t t = uint8_t(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3Fu);
    }
    // Overlong forms and surrogates are invalid.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
} // namespace

uint8_t FirstLatin1(std::string_view utf8)
{
    if (utf8.empty()) return 0;
    uint32_t cp = 0;
    if (!DecodeUtf8(utf8, 0, cp)) return 0;
    return cp <= 0xFF ? uint8_t(cp) : 0;
}

std::string Latin1ToUtf8(std::string_view text)
{
    bool valid = true;
    for (size_t i = 0; i < text.size() && valid;)
    {
        uint32_t cp;
        const size_t n = DecodeUtf8(text, i, cp);
        if (!n) valid = false;
        i += n;
    }
    if (valid) return std::string(text);
    std::string out;
    for (const char ch : text)
    {
        const uint8_t c = uint8_t(ch);
        if (c < 0x80)
        {
            out += char(c);
        }
        else
        {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace host
