// Pictures the tests keep for a human to look at: the screenshot folder and a PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The folder the tests save screenshots into, made when missing: <build>/screenshots.
std::string ScreenshotFolder();
// Saves an RGBA image (top row first) as a PNG; false on failure.
bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba);
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, unsigned width, unsigned height);
