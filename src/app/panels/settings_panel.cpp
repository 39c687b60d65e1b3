/*
 * Composes the settings screen and gives the ClsSettingLoad instance pointers to the toggles it
 * works with. SettingToggle makes every switch, pairing a ui::Toggle with a ClsSetting on the same
 * object, so a change goes from the toggle to its own handler. The ClsSettingLoad instance must
 * exist before composing, and the panel is returned hidden.
 */
#include "app/panels/settings_panel.h"

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "platform/ui/show_panel.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "shell/cls_setting.h"
#include "shell/cls_setting_load.h"

namespace panels {

namespace {

using engine::GameObject;

constexpr float kHeight = 440;

ui::Toggle& SettingToggle(GameObject& parent, const std::string& name, engine::Vec3 at) {
    auto& object = Place(parent, name, at);
    auto& toggle = object.AddBehaviour<ui::Toggle>(112, 56);
    auto& handler = object.AddBehaviour<ClsSetting>();
    handler.toggleFlag = &toggle;
    // The new state is not passed on; the handler has its toggle through toggleFlag, which is
    // therefore set before the callback is registered.
    toggle.OnChanged([&handler](bool) { handler.OnRGBSpritesToglle(); });
    return toggle;
}

}  // namespace

GameObject& ComposeSettingsPanel(GameObject& parent, const std::string& name) {
    auto& panel = Place(parent, name);
    // A position is the frame's centre, so half the height is added to rest its lower edge on
    // kLowerPanelsBottom.
    auto& frame = Place(panel, "PanSetFrame", {0, layout::kLowerPanelsBottom + kHeight / 2, 0});
    frame.AddBehaviour<ui::Panel>(700, kHeight);
    LangLabel::Choice(LabelAt(frame, "LblSetTitle", {0, 175, 0}, 600, 40), "설정", "Settings");

    ClsSettingLoad& load = *ClsSettingLoad::instance;
    LangLabel::Entry(LabelAt(frame, "LblBgm", {-150, 95, 0}, 300, 32), 55);
    load.toggleBgm = &SettingToggle(frame, "ToggleMusicBGM", {170, 95, 0});
    LangLabel::Entry(LabelAt(frame, "LblEffect", {-150, 15, 0}, 300, 32), 56);
    load.toggleSoundEffect = &SettingToggle(frame, "ToggleMusicEffect", {170, 15, 0});

    LangLabel::Entry(LabelAt(frame, "LblLanguage", {0, -60, 0}, 600, 32), 57);
    auto& languages = Place(frame, "LangToggles", {0, -150, 0});
    auto& group = languages.AddBehaviour<ui::ToggleGroup>();
    struct Language {
        const char* toggle;
        const char* caption;
    };
    float x = -255;
    // The four columns stand at x = -255, -85, 85 and 255, evenly spread about the middle.
    for (const Language language : {Language{"ToggleLangE", "English"}, Language{"ToggleLangK", "한국어"},
                                    Language{"ToggleLangC", "中文"}, Language{"ToggleLangJ", "日本語"}}) {
        ui::Toggle& toggle = SettingToggle(languages, language.toggle, {x, -18, 0});
        toggle.SetGroup(&group);
        LabelAt(languages, std::string("Lbl") + language.toggle, {x, 34, 0}, 160, 28).text = language.caption;
        // The names are compared as std::string because comparing two char pointers would compare
        // addresses, not text.
        if (language.toggle == std::string("ToggleLangE")) load.toggleLangE = &toggle;
        if (language.toggle == std::string("ToggleLangK")) load.toggleLangK = &toggle;
        x += 170;
    }
    ui::ShowPanel(panel, false);
    return panel;
}

}  // namespace panels
