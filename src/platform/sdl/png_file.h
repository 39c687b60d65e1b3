// Writes an image from memory as a PNG file and reads one back, without a window or a renderer.
#pragma once

#include <string>

#include "platform/render/bitmap.h"

namespace sdl {

// Returns an error text, empty on success.
std::string SavePng(const render::Bitmap& bitmap, const std::string& path);
// Reads a PNG file into `bitmap`; returns an error text, empty on success.
std::string LoadPng(const std::string& path, render::Bitmap& bitmap);

}  // namespace sdl
