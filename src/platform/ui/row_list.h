// A clipped, drag-scrolled list of rows made from a row template, one row per entry. Rows are named by
// their index ("0", "1", ...) under the list's own object, so "LstItemData/3/SprItem" reaches a child
// of row 3, and they are laid out top down whenever the count changes:
//     auto& list = lst.AddBehaviour<ui::RowList>(680, 600, 120, ItemRow);
//     list.onBind = [](engine::GameObject& row, int index) { /* fill row from entry */ };
//     list.SetCount(6);
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/scroll_grid.h"

namespace ui {

class RowList : public ScrollGrid {
  public:
    using RowTemplate = std::function<std::unique_ptr<engine::GameObject>(engine::Scene&)>;
    using Binder = std::function<void(engine::GameObject& row, int index)>;

    RowList(float widthPx, float heightPx, float rowHeightPx, RowTemplate rowTemplate, int columnsPerRow = 1)
        : ScrollGrid(widthPx, heightPx, widthPx / static_cast<float>(columnsPerRow), rowHeightPx,
                     columnsPerRow),
          template_(std::move(rowTemplate)) {}

    // Makes rows up to `count` (or shows ones made before), hides the rest, lays them out, keeps the
    // scroll inside the new content and binds every shown row.
    void SetCount(int count);
    int Count() const { return count_; }
    // Row `index` below Count(); rows keep their object for the whole run.
    engine::GameObject& Row(int index) const;
    // Binds every shown row again, as after a change of the entries' values.
    void Refresh();
    void RefreshRow(int index);

    Binder onBind;

  private:
    RowTemplate template_;
    std::vector<engine::GameObject*> rows_;  // made so far, in index order
    int count_ = 0;
};

}  // namespace ui
