// The game's flat drawing style: one palette, small pictograms and button faces shared by its pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/art.h"
#include "platform/render/bitmap.h"

namespace art {

using render::ArtImage;
using render::Bitmap;
using render::FromHsv;
using render::Pen;
using render::Rgba;
using render::Shade;
using render::Vec2;

// One palette for everything keeps the style consistent.
inline constexpr Rgba kInk{38, 34, 52, 255};
inline constexpr Rgba kWhiteInk{250, 248, 240, 255};
inline constexpr Rgba kGold{246, 196, 64, 255};
inline constexpr Rgba kSilver{204, 212, 224, 255};
inline constexpr Rgba kSkin{246, 204, 160, 255};
inline constexpr Rgba kWood{150, 96, 52, 255};
inline constexpr Rgba kRed{222, 64, 72, 255};
inline constexpr Rgba kGreen{76, 186, 96, 255};
inline constexpr Rgba kBlue{64, 132, 226, 255};
inline constexpr Rgba kPurple{140, 84, 200, 255};
inline constexpr Rgba kGrey{140, 146, 158, 255};
inline constexpr Rgba kOrange{240, 140, 52, 255};

Rgba WithAlpha(Rgba c, std::uint8_t a);
std::vector<Vec2> Translate(std::vector<Vec2> points, float dx, float dy, float scale = 1);
// A polyline as round-capped strokes.
void Polyline(Pen& pen, const std::vector<Vec2>& points, float thickness, Rgba colour);
// Part of a circle's rim as a stroke, angles in degrees, y down.
void Arc(Pen& pen, Vec2 c, float r, float fromDeg, float toDeg, float thickness, Rgba colour);

// Rank groups: six of six military ranks, then King and Empire.
int RankGroup(int rank);  // 0..5, 6 King, 7 Empire
int RankStep(int rank);   // 1..6 within a group
Rgba GroupColour(int group);

// Small pictograms shared by icons and buttons; (c, s) is the centre and the size of the picture.
void Coin(Pen& pen, Vec2 c, float s);
void Diamond(Pen& pen, Vec2 c, float s, Rgba colour);
void Fragment(Pen& pen, Vec2 c, float s);
void Sword(Pen& pen, Vec2 c, float s);
void Clock(Pen& pen, Vec2 c, float s);
void Gift(Pen& pen, Vec2 c, float s, Rgba colour);
void PlayTriangle(Pen& pen, Vec2 c, float s, Rgba colour);
void UpArrow(Pen& pen, Vec2 c, float s, Rgba colour);
void Gear(Pen& pen, Vec2 c, float s, Rgba colour);
void Crown(Pen& pen, Vec2 c, float s, Rgba colour);
void Chevron(Pen& pen, Vec2 c, float w, float thickness, Rgba colour);
void Figure(Pen& pen, Vec2 c, float s, Rgba body);
// A round badge behind an icon, for the icon families that sit on the menu bar.
void Disc(Pen& pen, Vec2 c, float r, Rgba colour);

// Buttons: a face over a darker lip, so they look raised and pressable.
struct ButtonLook {
    Rgba face;
    bool raised = true;
};
void ButtonBase(Pen& pen, int w, int h, ButtonLook look);
ArtImage Button(int w, int h, ButtonLook look, int slice = 0);
ArtImage Icon(int size = 96);

}  // namespace art
