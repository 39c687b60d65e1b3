/*
 * Stacks framed rows of buttons on top of whatever frames the settings panel already holds, each
 * row placed from the y of the one below it. The height is measured once, so the settings panel's
 * own frames must be in place before the call. Each button takes its behaviour from its row and
 * its Korean and English captions from a small table. The top row depends on the platform, and the
 * function returns early without it.
 */
#include "app/panels/service_buttons.h"

#include <algorithm>
#include <limits>

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/app/file_exchange.h"
#include "platform/ui/panel.h"
#include "shell/cls_leader_board.h"
#include "shell/device_link_button.h"
#include "shell/save_file_button.h"

namespace panels {
namespace {

struct Row {
    const char* name;
    float x;
    const char* korean;
    const char* english;
};

constexpr float kFrameWidth = 700;
constexpr float kFrameHeight = 110;

// The top edge of the frames the settings panel holds (its centre if none), so the buttons' frame
// stands on them.
float TopOfFrames(const engine::GameObject& settings) {
    // Starts from lowest() rather than min(), which for a float is the smallest positive number
    // and would hide a top edge below zero.
    float top = std::numeric_limits<float>::lowest();
    for (const auto& child : settings.Children())
        if (const auto* frame = child->GetBehaviour<ui::Panel>())
            top = std::max(top, child->localPosition.y + frame->height / 2);
    return top == std::numeric_limits<float>::lowest() ? 0 : top;
}

}  // namespace

void ComposeServiceButtons(engine::GameObject& settings) {
    auto& frame = Place(settings, "PanServiceFrame", {0, 0, 0});
    // The new frame gets its Panel after this measurement, so it does not count itself. With a
    // settings frame 600 high centred at 0, the top is 300 and the rows are centred at 355, 465
    // and 575.
    frame.localPosition.y = TopOfFrames(settings) + kFrameHeight / 2;
    frame.AddBehaviour<ui::Panel>(kFrameWidth, kFrameHeight);
    const Row buttons[] = {
        {"SprLeaderBoard", -225, "리더보드", "Leaderboard"},
        {"SprCloudSave", 0, "클라우드 저장", "Cloud Save"},
        {"SprCloudLoad", 225, "클라우드 로드", "Cloud Load"},
    };
    for (const auto& b : buttons) {
        auto& button = ButtonAt(frame, b.name, {b.x, 0, 0}, 205, 84, "Button");
        // The three buttons share one behaviour; here they differ by object name, place and
        // caption.
        button.AddBehaviour<ClsLeaderBoard>();
        LangLabel::Choice(Caption(button, 26), b.korean, b.english);
    }

    // Linking another device to this player stands on the row above.
    auto& link = Place(settings, "PanLinkFrame", {0, frame.localPosition.y + kFrameHeight, 0});
    link.AddBehaviour<ui::Panel>(kFrameWidth, kFrameHeight);
    const Row linkButtons[] = {
        {"SprLinkDevice", -170, "기기 연결", "Link device"},
        {"SprEnterCode", 170, "코드 입력", "Enter code"},
    };
    for (const auto& b : linkButtons) {
        auto& button = ButtonAt(link, b.name, {b.x, 0, 0}, 310, 84, "Button");
        button.AddBehaviour<DeviceLinkButton>();
        LangLabel::Choice(Caption(button, 26), b.korean, b.english);
    }

    // Where the platform hands files to the player, the game goes out and comes back as one.
    if (!app::CanExchangeFiles()) return;
    // Keep this row last: code added below the early return would be skipped where files cannot be
    // exchanged.
    auto& files = Place(settings, "PanSaveFileFrame", {0, link.localPosition.y + kFrameHeight, 0});
    files.AddBehaviour<ui::Panel>(kFrameWidth, kFrameHeight);
    for (const auto& b : {Row{"SprExportSave", -170, "저장 내보내기", "Export save"},
                          Row{"SprImportSave", 170, "저장 가져오기", "Import save"}}) {
        auto& button = ButtonAt(files, b.name, {b.x, 0, 0}, 310, 84, "Button");
        button.AddBehaviour<SaveFileButton>();
        LangLabel::Choice(Caption(button, 26), b.korean, b.english);
    }
}

}  // namespace panels
