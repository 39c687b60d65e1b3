// Writes an image from memory as a PNG file, without a window or a renderer.
#pragma once

#include <string>

#include "platform/render/bitmap.h"

namespace sdl {

// Returns an error text, empty on success.
std::string SavePng(const render::Bitmap& bitmap, const std::string& path);

}  // namespace sdl
