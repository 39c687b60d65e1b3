// The size of the virtual screen that widgets are laid out on and the renderer draws, in one place
// below both.
#pragma once

namespace engine {

inline constexpr int kVirtualWidth = 720;
inline constexpr int kVirtualHeight = 1280;
// The screen is 2.0 world units high, centred on the origin.
inline constexpr float kPixelsPerUnit = kVirtualHeight / 2.0f;

}  // namespace engine
