// A scene with a UI root, so objects are placed and sized in virtual pixels from the screen's centre.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

struct UiScene {
    engine::Scene scene;
    engine::GameObject& root;

    UiScene() : root(scene.Create("Canvas")) { root.localScale = {2.0f / 1280, 2.0f / 1280, 1}; }

    // x grows right and y up, in pixels from the centre: virtual pixel (360 + x, 640 - y).
    engine::GameObject& Add(const std::string& name, float x, float y, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = (parent != nullptr ? *parent : root).CreateChild(name);
        object.localPosition = {x, y, 0};
        return object;
    }
};
