// An image from an atlas by name, tinted.
#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace ui {

class Sprite : public Widget {
  public:
    Sprite(float widthPx, float heightPx, std::string image, std::string atlasName = "Game")
        : Widget(widthPx, heightPx, Kind::Sprite), imageName(std::move(image)), atlas(std::move(atlasName)) {}
    std::string imageName;
    std::string atlas;
    Color tint = kWhite;
};

}  // namespace ui
