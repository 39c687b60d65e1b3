/*
 * Exports the running game as a file and imports one picked by the player. An import goes from the
 * file picker to the scene's answer queue and then to Import, which reads the whole file before it
 * touches the game. Each outcome of an import is told in a popup, in the player's language.
 */
#include "shell/save_file_button.h"

#include <stdexcept>

#include "platform/app/file_exchange.h"
#include "platform/engine/answer_queue.h"
#include "platform/engine/scene.h"
#include "platform/text/quoted_token.h"
#include "shell/cloud_save.h"
#include "shell/cloud_snapshots.h"
#include "shell/cls_popupmsg.h"
#include "shell/loaded_game.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

constexpr const char* kFileName = "zibbet-save.json";

void Tell(const std::string& message) {
    const bool korean = ClsData::PlaySetting.LangSelect == 1;
    // Without a popup instance the message is dropped.
    if (ClsPopupmsg::instance != nullptr)
        ClsPopupmsg::instance->MsgPopupShow(korean ? "가져오기" : "Import", message);
}

}  // namespace

void SaveFileButton::OnTap() {
    Guard("SaveFileButton", "OnClick", [&] {
        if (Object().Name() == "SprExportSave") {
            app::OfferDownload(kFileName, cloud::ExportText(cloud::CaptureGame()));
        } else if (Object().Name() == "SprImportSave") {
            // The choice comes between frames; the game takes it at the start of the next one.
            app::PickFile(
                cloud::kMaxSnapshotBytes * cloud::kSnapshotCount,
                [answers = GetScene().Answers()](const std::string& text, const std::string& failure) {
                    // Both strings are copied into the posted call, which may run after the
                    // picker's references have ended. Neither lambda captures the button, so
                    // Import is static.
                    answers->Post([text, failure] { Import(text, failure); });
                });
        }
    });
}

void SaveFileButton::Import(const std::string& text, const std::string& failure) {
    Guard("SaveFileButton", "Import", [&] {
        // Read before the import is applied, so the closing message keeps the language used so far
        // even if the loaded settings change it.
        const bool korean = ClsData::PlaySetting.LangSelect == 1;
        const auto refused = [&](const std::string& why) {
            Tell((korean ? "파일을 가져올 수 없습니다: " : "The file cannot be imported: ") +
                 text::EscapedControls(why) +
                 (korean ? ". 아무것도 바뀌지 않았습니다." : "; nothing was changed."));
        };
        if (!failure.empty()) return refused(failure);
        if (CloudSave::instance != nullptr && CloudSave::instance->Cloudflag)
            return refused(korean ? "클라우드 작업이 진행 중입니다" : "a cloud save or load is running");
        cloud::GameRecords game;
        try {
            // Reading fills a local record set, so a throw leaves the running game as it was.
            game = cloud::ReadExport(text);
        } catch (const std::exception& e) {
            return refused(e.what());
        }
        loaded_game::Apply(game);
        Tell(korean ? "저장된 게임을 가져왔습니다." : "The saved game is imported.");
    });
}
