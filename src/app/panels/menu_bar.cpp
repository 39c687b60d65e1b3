/*
 * Builds the bottom bar's eight tabs from a table, then the three buttons above the board. The
 * tabs, settings and help each carry a ClickMenu that Wire gives the same set of panels, so the
 * panels must be composed before the menu. Two of the tabs also get a hidden alert mark, which a
 * MenuMarks on the bar shows and hides as the game goes on.
 */
#include "app/panels/menu_bar.h"

#include <string>
#include <utility>

#include "app/panels/menu_marks.h"
#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "shell/cls_click_mgr.h"

namespace panels {

namespace {

using engine::GameObject;

// Copies the panel pointers into the button's own fields, so a panel added to MenuPanels has to be
// added here too or the buttons will not know of it.
void Wire(ClickMenu& menu, const MenuPanels& panels) {
    menu._PanBaseCreateNemo = panels.create;
    menu._PanBaseNemoUP = panels.nemoUp;
    menu._PanBaseReinforce = panels.reinforce;
    menu._PanBaseItem = panels.item;
    menu._PanBaseSet = panels.set;
    menu._PanBaseAd = panels.ad;
    menu._PanBaseQuest = panels.quest;
    menu._PanHelp = panels.help;
    menu.owners = panels.owners;
}

}  // namespace

void ComposeMenuBar(GameObject& ui, const MenuPanels& panels) {
    auto& bar = Place(ui, "MenuBar", {0, layout::kMenuBarY, 0});
    bar.AddBehaviour<ui::Panel>(720, layout::kMenuBarHeight, "").tint = {0.09f, 0.1f, 0.16f, 1};
    // One tab: its object's name, its icon's art and its caption in both languages.
    struct Tab {
        const char* name;
        const char* image;
        const char* korean;
        const char* english;
    };
    static constexpr Tab kBottom[] = {{"SprMenuCreateNemo", "MenuCreate", "생성", "Create"},
                                      {"SprMenuNemoUp", "IconLevelUp", "레벨", "Levels"},
                                      {"SprMenuReinforce", "IconReinforce", "강화", "Boosts"},
                                      {"SprMenuItem", "IconItem", "아이템", "Items"},
                                      {"SprMenuAd", "IconAd", "보상", "Rewards"},
                                      {"SprMenuQuest", "IconQuest", "퀘스트", "Quests"},
                                      {"SprMenuBattle", "MenuBattle", "전투", "Battle"},
                                      {"SpraUTOiCON", "IconAuto", "자동", "Auto"}};
    constexpr float kIconY = 12;
    constexpr float kCaptionY = -34;
    constexpr float kIconPx = 62;
    // Eight tabs centred on the bar: the first stands 3.5 spacings left of the middle, the last
    // 3.5 right.
    float x = -3.5f * layout::kMenuButtonSpacing;
    // Picked out by name in the loop and dereferenced after it, so the quest and reward tabs must
    // stay in the table under the names tested there.
    GameObject* questButton = nullptr;
    GameObject* rewardButton = nullptr;
    for (const Tab& tab : kBottom) {
        // A std::string, so that the tests below compare characters and not addresses.
        const std::string name = tab.name;
        // The battle view is where the player is whenever the board shows: its tab stays selected.
        if (name == "SprMenuBattle")
            Place(bar, "SprMenuBattleTab", {x, 0, 0})
                .AddBehaviour<ui::Sprite>(layout::kMenuButtonSpacing - 4, layout::kMenuBarHeight - 4,
                                          "MenuTabSelected");
        auto& button = ButtonAt(bar, name, {x, kIconY, 0}, kIconPx, kIconPx, tab.image);
        Wire(button.AddBehaviour<ClickMenu>(), panels);
        // Under the icon, yet part of the button, so a tap on the words is a tap on the tab.
        auto& caption =
            LabelAt(button, "LblMenuCaption", {0, kCaptionY - kIconY, 0}, layout::kMenuButtonSpacing, 18);
        // The tint matches the fixed highlight above: nothing here moves either to another tab.
        if (name == "SprMenuBattle") caption.color = {0.98f, 0.8f, 0.3f, 1};
        LangLabel::Choice(caption, tab.korean, tab.english);
        if (name == "SprMenuQuest") questButton = &button;
        if (name == "SprMenuAd") rewardButton = &button;
        x += layout::kMenuButtonSpacing;
    }
    // Puts a mark over the icon's upper right corner: 26 wide and centred at x = 24, it reaches
    // 37, past the icon's edge at 31. It starts hidden, until MenuMarks finds a reason to show it.
    auto mark = [](GameObject& button, const char* markName) -> GameObject& {
        auto& made = Place(button, markName, {24, 22, 0});
        made.AddBehaviour<ui::Sprite>(26, 26, "MarkAlert").depth = 1;
        made.SetActive(false);
        return made;
    };
    // Sits on the bar and not on the marks, so hiding a mark does not switch off the object that
    // carries this behaviour.
    bar.AddBehaviour<MenuMarks>(mark(*questButton, "SprQuestMark"), mark(*rewardButton, "SprRewardMark"));

    // Placed in the board's coordinates: above its top row, left of the lane.
    const float size = layout::kShellButtonSize;
    const float y = layout::kShellButtonsY;
    Wire(ButtonAt(ui, "SprMenuSet", {layout::kShellButtonsX, y, 0}, size, size, "IconSetting")
             .AddBehaviour<ClickMenu>(),
         panels);
    Wire(ButtonAt(ui, "SprHelp", {layout::kShellButtonsX + 72, y, 0}, size, size, "MenuHelp")
             .AddBehaviour<ClickMenu>(),
         panels);
    // Quit goes through ClsClickMgr and switches no panel, so it is not wired.
    ButtonAt(ui, "SprMenuQuit", {layout::kShellButtonsX + 144, y, 0}, size, size, "MenuQuit")
        .AddBehaviour<ClsClickMgr>();
}

}  // namespace panels
