// Small value types of the platform layer: status codes, points, rectangles, Pascal strings.
#pragma once

#include <cstdint>
#include <string>

// An operating-system style result code: 0 is success, negative values are errors.
typedef int32_t OSStatus;

// A pixel position, vertical first as the layer has always stored it.
struct Point
{
    int16_t v; // vertical coordinate, downwards
    int16_t h; // horizontal coordinate
};

// A rectangle in the layer's order: top, left, bottom, right.
struct MacRect
{
    int16_t top;    // upper edge
    int16_t left;   // left edge
    int16_t bottom; // lower edge (exclusive)
    int16_t right;  // right edge (exclusive)
};

// A floating-point rectangle: origin and size.
struct CGRect
{
    struct
    {
        double x, y; // origin
    } origin;
    struct
    {
        double width, height; // extent
    } size;
};

// A reference to a file-system item: its resolved path.
struct FSRef
{
    std::string path; // absolute or working-folder-relative POSIX path
};

// A length-prefixed string: one length byte, then up to 255 characters.
typedef unsigned char Str255[256];

// Builds a four-character code such as 'mous' from a text literal.
constexpr uint32_t FourCC(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

// Common result codes the layer hands out.
enum : OSStatus
{
    noErr = 0,                    // success
    paramErr = -50,               // a bad argument, or a path that does not fit
    fnfErr = -43,                 // file or folder not found
    eventNotHandledErr = -9874,   // an event handler left the event to standard handling
    errAEEventNotHandled = -1708, // an Apple-event style request was not handled
    userCanceledErr = -128,       // the user (or the program) declined
    memFullErr = -108,            // out of memory
};
