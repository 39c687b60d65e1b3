/*
 * Turns a leaderboard reply into rows on a panel. Awake hides the panel and registers a callback
 * with the games service, and that callback leads to Open. Open keeps its own copy of the entries
 * to show, and BindRow fills a row from that copy by index, so the copy and the player's id are
 * set before the list gets its count.
 */
#include "shell/leaderboard_screen.h"

#include "platform/ui/show_panel.h"
#include "shell/game_google_manager.h"
#include "state/cls_data.h"

namespace {

constexpr ui::Color kOwnRow{1.0f, 0.85f, 0.2f, 1.0f};

void SetText(engine::GameObject& row, const char* child, const std::string& text, ui::Color color) {
    if (engine::GameObject* part = row.FindChild(child))
        if (auto* label = part->GetBehaviour<ui::Label>()) {
            label->text = text;
            label->color = color;
        }
}

}  // namespace

void LeaderboardScreen::Awake() {
    if (PanLeaderBoard != nullptr) ui::ShowPanel(*PanLeaderBoard, false);
    // Service() dereferences the pointer that GameGoogleManager::Awake fills, so that Awake must
    // have run before this one.
    if (GameGoogleManager::instance != nullptr)
        GameGoogleManager::instance->Service().SetLeaderboardScreen(
            [this](const services::Outcome& outcome, const auto& entries, const services::LocalPlayer& me) {
                Open(outcome, entries, me);
            });
}

void LeaderboardScreen::Open(const services::Outcome& outcome,
                             const std::vector<services::ScoreEntry>& entries,
                             const services::LocalPlayer& me) {
    me_ = me.id;
    shown_.clear();
    // With 150 entries and the player's at position 130, the first 100 are kept and the player's
    // is added as row 101.
    for (const auto& entry : entries)
        if (static_cast<int>(shown_.size()) < kShownEntries || entry.userId == me_) shown_.push_back(entry);
    const bool korean = ClsData::PlaySetting.LangSelect == 1;
    if (LblLeaderBoardNote != nullptr) {
        if (!outcome.Ok())
            LblLeaderBoardNote->text =
                (korean ? "리더보드를 불러오지 못했습니다: " : "The leaderboard could not be loaded: ") +
                outcome.message;
        else if (shown_.empty())
            LblLeaderBoardNote->text = korean ? "아직 기록이 없습니다." : "No scores yet.";
        else
            LblLeaderBoardNote->text.clear();
    }
    if (LstLeaderBoard != nullptr) LstLeaderBoard->SetCount(static_cast<int>(shown_.size()));
    if (PanLeaderBoard != nullptr) ui::ShowPanel(*PanLeaderBoard, true);
}

void LeaderboardScreen::Close() {
    if (PanLeaderBoard != nullptr) ui::ShowPanel(*PanLeaderBoard, false);
}

void LeaderboardScreen::BindRow(engine::GameObject& row, int index) const {
    // at() throws for an index outside the copy, negative ones included, as the cast makes them
    // huge.
    const services::ScoreEntry& entry = shown_.at(static_cast<std::size_t>(index));
    const ui::Color color = entry.userId == me_ ? kOwnRow : ui::kWhite;
    SetText(row, "LblRank", std::to_string(entry.rank), color);
    SetText(row, "LblName", entry.userName, color);
    SetText(row, "LblFloor", entry.formattedValue, color);
}
