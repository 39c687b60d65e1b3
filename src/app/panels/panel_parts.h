// Small builders the panels are composed from. FIELD_CHILD names a child after the field that holds
// it, so the scene's object names and the code's fields cannot drift apart:
//     FIELD_CHILD(manager._lblOfflinem1, panels::LabelAt, offline, {0, 90, 0}, 560, 28);
// makes a label object named "_lblOfflinem1" under `offline` and stores it in the field.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/vec.h"
#include "platform/ui/label.h"

namespace panels {

// A child at a local position, in pixels of its parent.
engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Vec3 at = {});
// A label widget on a new child; unless given a height, it fits one line of the font size.
ui::Label& LabelAt(engine::GameObject& parent, const std::string& name, engine::Vec3 at, float widthPx,
                   int fontSizePx, float heightPx = 0);

// A button: its blank art on a new child, sized in pixels; the art is named after the button unless given.
engine::GameObject& ButtonAt(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                             float widthPx, float heightPx, const std::string& image = "");
// The caption over a button's art: a label named "LblCaption" covering the button right of the art's
// mark (`markPx` wide, 0 for none). Give it its words with LangLabel or set its text.
ui::Label& Caption(engine::GameObject& button, int fontSizePx, float markPx = 0);

// The member's own name in a field expression: "_lblOfflinem1" for "manager._lblOfflinem1".
constexpr std::string_view FieldName(std::string_view expression) {
    const auto cut = expression.find_last_of(".>");
    return cut == std::string_view::npos ? expression : expression.substr(cut + 1);
}

template <class T>
T& Hold(T*& field, T& made) {
    field = &made;
    return made;
}

}  // namespace panels

// Builds `make(parent, <field's name>, ...)`, stores its address in `field` and yields the result.
#define FIELD_CHILD(field, make, parent, ...) \
    panels::Hold(field, make(parent, std::string(panels::FieldName(#field)) __VA_OPT__(, ) __VA_ARGS__))
