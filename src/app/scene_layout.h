// Where things sit on the 720 x 1280 portrait screen, in pixels from its centre, y up.
#pragma once

#include "platform/engine/vec.h"

namespace layout {

inline constexpr float kPixelsPerUnit = 640;  // the screen is 2 world units high
inline constexpr engine::Vec3 kBoard{-110, -62, 0};
inline constexpr float kBoardScale = 0.8f;
inline constexpr float kLaneX = 282;
inline constexpr float kSpawnY = -250;
inline constexpr float kCastleLineY = 480;
inline constexpr engine::Vec3 kCastle{282, 555, 0};
inline constexpr engine::Vec3 kCurrFloorLabel{-200, 600, 0};
inline constexpr engine::Vec3 kMaxFloorLabel{-200, 555, 0};
inline constexpr float kEnemyIconsY = 600;
inline constexpr float kCreateButtonsY = -440;
inline constexpr float kCreateButtonSpacing = 140;

// The menu bar along the bottom edge, and the settings, help and quit buttons above the board.
inline constexpr float kMenuBarY = -592;
inline constexpr float kMenuBarHeight = 96;
inline constexpr float kMenuButtonSpacing = 88;
inline constexpr float kMenuButtonSize = 78;
inline constexpr float kShellButtonsY = 410;
inline constexpr float kShellButtonsX = 70;
inline constexpr float kShellButtonSize = 58;
// The auto-play and speed buttons, left of them on their row.
inline constexpr float kPlayButtonsX = -320;
inline constexpr float kPlayButtonSpacing = 180;
// The lower panels stand on the menu bar's top edge.
inline constexpr float kLowerPanelsBottom = kMenuBarY + kMenuBarHeight / 2;

// The spawn point in the board controller's own coordinates.
inline engine::Vec3 SpawnInBoard() {
    return {(kLaneX - kBoard.x) / kBoardScale, (kSpawnY - kBoard.y) / kBoardScale, 0};
}

}  // namespace layout
