#include "shell/save_trouble_notice.h"

#include "persistence/file_save_load.h"
#include "platform/app/page_hooks.h"
#include "platform/engine/scene.h"
#include "platform/text/quoted_token.h"
#include "state/cls_data.h"

namespace {

constexpr double kComesBackAfterSeconds = 60;

}  // namespace

void SaveTroubleNotice::Show(bool shown) {
    if (PanSaveTrouble != nullptr && PanSaveTrouble->ActiveSelf() != shown) PanSaveTrouble->SetActive(shown);
}

void SaveTroubleNotice::Dismiss() {
    Show(false);
    dismissedAt_ = GetScene().RealTicks();
}

void SaveTroubleNotice::Update() {
    const bool korean = ClsData::PlaySetting.LangSelect == 1;
    // Saves that go well, nearly every frame, cost a look at a flag rather than the writer's lock.
    const bool troubled = FileSaveLoad::instance != nullptr && FileSaveLoad::instance->SavesTroubled();
    std::string trouble = troubled ? FileSaveLoad::instance->SaveTrouble() : std::string();
    // In the browser a written save is kept only once its storage takes it.
    if (const std::string& kept = app::KeepTrouble(); trouble.empty() && !kept.empty())
        trouble = (korean ? "브라우저 저장소: " : "the browser's storage: ") + kept;
    if (trouble.empty()) {
        text_.clear();
        dismissedAt_.reset();
        Show(false);
        return;
    }
    text_ = (korean ? "저장 실패: " : "Saving failed: ") + text::EscapedControls(trouble);
    if (LblSaveTrouble != nullptr) LblSaveTrouble->text = text_;
    if (dismissedAt_ &&
        GetScene().RealTicks() - *dismissedAt_ < engine::SecondsToTicks(kComesBackAfterSeconds))
        return;
    dismissedAt_.reset();
    Show(true);
}
