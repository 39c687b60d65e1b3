// The picture the desktop shows for the game: a crowned bowman before the castle, at any size.
#pragma once

#include "platform/render/bitmap.h"

namespace art {

inline constexpr int kSmallestAppIcon = 48;
inline constexpr int kLargestAppIcon = 512;

// A square picture `size` pixels wide, drawn at that size rather than scaled, so small icons stay sharp.
render::Bitmap DrawAppIcon(int size);

}  // namespace art
