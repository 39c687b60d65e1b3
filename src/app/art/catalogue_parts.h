// The families of the game's catalogue; each draws the names it knows and nothing for the rest.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/art.h"
#include "platform/render/bitmap.h"

namespace art {

void Monster(render::Pen& pen, int index);    // Mon00 .. Mon24
void RankBadge(render::Pen& pen, int rank);   // Rank01_Clear .. Rank38_Clear
void UnitFigure(render::Pen& pen, int rank);  // RankNemo01_Clear .. RankNemo38_Clear
std::optional<render::ArtImage> ButtonArt(std::string_view name);
std::optional<render::ArtImage> IconArt(std::string_view name);
std::optional<render::ArtImage> SceneryArt(std::string_view name);
std::optional<render::ArtImage> ShellArt(std::string_view name);
// Effect sprites and the grey looks of buttons that cannot act.
std::optional<render::ArtImage> EffectArt(std::string_view name);

}  // namespace art
