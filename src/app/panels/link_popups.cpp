/*
 * Builds the two device-link popups and fills the DeviceLink manager's fields with the objects it
 * has to reach later. Fixed words are set here in both languages through LangLabel, while the
 * labels held in fields are left without words. The buttons, keypad keys included, are made by
 * LinkButton and so share one click behaviour.
 */
#include "app/panels/link_popups.h"

#include <string>

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "shell/device_link_button.h"

namespace panels {
namespace {

constexpr int kKeysPerRow = 5;
constexpr float kKeyWidth = 104;
constexpr float kKeyHeight = 92;
constexpr float kKeyPitchX = 116;
constexpr float kKeyPitchY = 104;
constexpr float kTopKeysY = 140;

// DeviceLinkButton is added without arguments, so the object's name and its caption are what set
// one button apart from another here.
engine::GameObject& LinkButton(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                               float width, float height) {
    auto& button = ButtonAt(parent, name, at, width, height, "Button");
    button.AddBehaviour<DeviceLinkButton>();
    return button;
}

}  // namespace

engine::GameObject& ComposeLinkCodePopup(engine::GameObject& layer, DeviceLink& manager) {
    auto& popup = FIELD_CHILD(manager.PopUpLinkCode, Place, layer);
    popup.AddBehaviour<ui::Panel>(640, 600);
    LangLabel::Choice(LabelAt(popup, "LblLinkCodeTitle", {0, 240, 0}, 580, 36), "기기 연결", "Link device");
    FIELD_CHILD(manager.LblLinkCode, LabelAt, popup, {0, 130, 0}, 580, 72);
    FIELD_CHILD(manager.LblLinkMinutes, LabelAt, popup, {0, 45, 0}, 580, 30);
    FIELD_CHILD(manager.LblLinkHowTo, LabelAt, popup, {0, -70, 0}, 560, 28, 130);
    auto& close = LinkButton(popup, "BtnLinkCodeClose", {0, -220, 0}, 220, 96);
    LangLabel::Choice(Caption(close, 36), "닫기", "Close");
    return popup;
}

engine::GameObject& ComposeEnterCodePopup(engine::GameObject& layer, DeviceLink& manager) {
    auto& popup = FIELD_CHILD(manager.PopUpEnterCode, Place, layer);
    popup.AddBehaviour<ui::Panel>(660, 1040);
    FIELD_CHILD(manager.LblEnterTitle, LabelAt, popup, {0, 465, 0}, 600, 36);
    FIELD_CHILD(manager.LblEnteredCode, LabelAt, popup, {0, 385, 0}, 600, 60);
    // Three lines above the keypad; the question before a replace, the longest text, has the keypad's room.
    FIELD_CHILD(manager.LblEnterMsg, LabelAt, popup, {0, 270, 0}, 580, 26, 130);

    // The keys sit under an object of their own, so the keypad can be switched as a whole. It lies
    // at the popup's centre, so key positions are also popup positions.
    auto& keypad = FIELD_CHILD(manager.PanKeypad, Place, popup, {0, 0, 0});
    int index = 0;
    for (const char letter : DeviceLink::kCodeLetters) {
        // Fills rows from left to right, with column 2 in the middle: index 7 is row 1, column 2,
        // at x = 0 and y = 36. The pitches leave 12 pixels between keys both ways.
        const int row = index / kKeysPerRow;
        const int column = index % kKeysPerRow;
        const engine::Vec3 at{(static_cast<float>(column) - 2) * kKeyPitchX,
                              kTopKeysY - static_cast<float>(row) * kKeyPitchY, 0};
        auto& key = LinkButton(keypad, std::string("BtnKey") + letter, at, kKeyWidth, kKeyHeight);
        Caption(key, 40).text = std::string(1, letter);
        ++index;
    }
    // Takes the fifth row, which leaves four rows, or 20 keys, for the letters. Its width is that
    // of three keys and the two gaps between them: 3 * 104 + 2 * 12 = 336.
    auto& erase = LinkButton(keypad, "BtnKeyErase", {0, kTopKeysY - 4 * kKeyPitchY, 0}, 336, kKeyHeight);
    LangLabel::Choice(Caption(erase, 32), "지우기", "Erase");

    manager.BtnLinkOK = &LinkButton(popup, "BtnLinkOK", {-140, -420, 0}, 220, 96);
    LangLabel::Choice(Caption(*manager.BtnLinkOK, 36), "확인", "OK");
    auto& cancel = LinkButton(popup, "BtnLinkCancel", {140, -420, 0}, 220, 96);
    LangLabel::Choice(Caption(cancel, 36), "닫기", "Close");
    return popup;
}

}  // namespace panels
