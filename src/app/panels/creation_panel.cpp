/*
 * Lays out five buttons in a centred row, each with its art and a NemoCreateClick, and all but the
 * reload button with a CreationButtonLook working on that art.
 */
#include "app/panels/creation_panel.h"

#include <string_view>

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/widgets/creation_button_look.h"
#include "combat/nemo_create_click.h"
#include "platform/ui/sprite.h"

namespace panels {

engine::GameObject& ComposeCreationPanel(engine::GameObject& parent, const std::string& name) {
    auto& panel = parent.CreateChild(name);
    static const char* const kButtons[] = {"SprBtnCreateNemo", "SprBtnCreateNemoD", "SprBtnCreateNemoF",
                                           "SprBtnCreateNemoM", "SprBtnCreateNemoReLoad"};
    // Starting two spacings left of the centre puts the third of the five buttons at x = 0.
    float x = -2 * layout::kCreateButtonSpacing;
    for (const char* button : kButtons) {
        // The name serves for both the object and its art, so renaming one here renames the other.
        auto& sprite = Place(panel, button, {x, layout::kCreateButtonsY, 0});
        auto& art = sprite.AddBehaviour<ui::Sprite>(124, 100, button);
        sprite.AddBehaviour<NemoCreateClick>();
        // Packing the board always does something, so that button never greys.
        if (std::string_view(button) != "SprBtnCreateNemoReLoad")
            sprite.AddBehaviour<CreationButtonLook>(art);
        x += layout::kCreateButtonSpacing;
    }
    return panel;
}

}  // namespace panels
