/*
 * Keeps a pool of rows that grows to the largest count asked for; a smaller count hides the
 * surplus instead of destroying it. SetCount makes and shows rows, then Refresh binds them and
 * lays them out.
 */
#include "platform/ui/row_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {

void RowList::SetCount(int count) {
    count_ = std::max(count, 0);
    while (static_cast<int>(rows_.size()) < count_) {
        std::unique_ptr<engine::GameObject> row = template_ ? template_(Object().GetScene()) : nullptr;
        if (row == nullptr) throw std::logic_error("the row template of " + Object().Name() + " made no row");
        row->SetName(std::to_string(rows_.size()));
        rows_.push_back(&Object().AddChild(std::move(row)));
    }
    // Shows again rows that a binder had hidden; Refresh alone does not. It comes before Refresh
    // so that the binder can still hide them.
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->SetActive(static_cast<int>(i) < count_);
    Refresh();
}

engine::GameObject& RowList::Row(int index) const {
    if (index < 0 || index >= count_)
        throw std::out_of_range("row " + std::to_string(index) + " of " + Object().Name() + " with " +
                                std::to_string(count_) + " rows");
    return *rows_[static_cast<std::size_t>(index)];
}

// A binder may hide its row, so the layout follows every bind.
void RowList::Refresh() {
    if (onBind)
        for (int i = 0; i < count_; ++i) onBind(Row(i), i);
    // A scroll by 0 clamps the offset to the new content height and repositions the rows.
    ScrollBy(0);
}

void RowList::RefreshRow(int index) {
    if (onBind) onBind(Row(index), index);
    ScrollBy(0);
}

}  // namespace ui
