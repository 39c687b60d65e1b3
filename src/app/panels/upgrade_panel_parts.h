// What the three upgrade panels share: the framed panel with its list of rows, a row's frame and its
// buy button.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/row_list.h"
#include "platform/ui/sprite.h"

namespace panels {

inline constexpr float kRowWidth = 660;
inline constexpr float kRowHeight = 96;

struct UpgradePanel {
    engine::GameObject& panel;
    ui::RowList& list;
};
// The panel object named `name` under `parent`, framed, holding the list `listName` of rows made by
// `row`; the rows are made at once, `count` of them.
UpgradePanel ComposeUpgradePanel(engine::GameObject& parent, const std::string& name,
                                 const std::string& listName, ui::RowList::RowTemplate row, int count);

// A row object with its frame, ready for its parts.
std::unique_ptr<engine::GameObject> UpgradeRow(engine::Scene& scene);
// The row's buy button at its right end; a tap hands the button's object to `onTap`.
engine::GameObject& BuyButton(engine::GameObject& row, const std::string& name,
                              std::function<void(const engine::GameObject&)> onTap);
// A square picture of the row.
ui::Sprite& RowIcon(engine::GameObject& row, const std::string& name, engine::Vec3 at, float sizePx,
                    const std::string& image = "");
// A left-aligned label of the row.
ui::Label& RowText(engine::GameObject& row, const std::string& name, engine::Vec3 at, float widthPx,
                   int fontSizePx);

}  // namespace panels
