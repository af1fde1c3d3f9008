// The avatars' textures: the fifty labelled images and their painter.
#pragma once

#include <string>
#include <vector>

namespace chargen
{

// One texture of the set: label, file name and what it shows.
struct TextureFile
{
    int sex = 0;       // 0 male, 1 female
    int part = 0;      // 0 hair, 1 head, 2 hands, 3 torso, 4 face hair, 5 glasses
    int number = 0;    // texture number (label number - 1)
    std::string label; // start-up file label, e.g. TEX_MALE_TORSO_10
    std::string file;  // file name, e.g. tex_male_torso_10.png
};

// The 27 male and 23 female textures.
std::vector<TextureFile> AllTextures();
// Paints one texture into a PNG file; false when it cannot be written.
bool PaintTexture(const TextureFile& t, const std::string& path);

} // namespace chargen
