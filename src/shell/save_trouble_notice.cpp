#include "shell/save_trouble_notice.h"

#include "persistence/file_save_load.h"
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
    const std::string trouble =
        FileSaveLoad::instance != nullptr ? FileSaveLoad::instance->SaveTrouble() : "";
    if (trouble.empty()) {
        text_.clear();
        dismissedAt_.reset();
        Show(false);
        return;
    }
    text_ = (ClsData::PlaySetting.LangSelect == 1 ? "저장 실패: " : "Saving failed: ") +
            text::EscapedControls(trouble);
    if (LblSaveTrouble != nullptr) LblSaveTrouble->text = text_;
    if (dismissedAt_ &&
        GetScene().RealTicks() - *dismissedAt_ < engine::SecondsToTicks(kComesBackAfterSeconds))
        return;
    dismissedAt_.reset();
    Show(true);
}
