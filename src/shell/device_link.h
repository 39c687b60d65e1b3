// Links a second device to this player: the code popup on the device that has the player, the code
// entry (an on-screen keypad, or the keyboard) on the device that joins, and the question asked
// when joining would leave the joining device's own progress behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/services/games_service.h"
#include "platform/ui/label.h"

class DeviceLink : public engine::Manager<DeviceLink> {
  public:
    // The letters a code is made of, and its length without the dash.
    static constexpr std::string_view kCodeLetters = "BCDFGHJKLMNPQRSTVWXZ";
    static constexpr std::size_t kCodeLength = 8;

    // The command line's code: linked in place of the game's first sign-in.
    static void LinkAtStart(std::string code, bool replace);
    static bool HasLinkAtStart();
    void StartLinkAtStart();

    // the code popup
    void ShowCodePopup();
    void HideCodePopup();

    // the entry popup
    void ShowEntryPopup();
    void HideEntryPopup();
    // A letter of the code, or a key: lower case counts, other characters do nothing.
    void Type(char letter);
    void Erase();
    // OK: sends the code; after the question, sends it again to replace; after the result, closes.
    void Confirm();

    // scene-set
    engine::GameObject* PopUpLinkCode = nullptr;
    ui::Label* LblLinkCode = nullptr;
    ui::Label* LblLinkMinutes = nullptr;
    ui::Label* LblLinkHowTo = nullptr;
    engine::GameObject* PopUpEnterCode = nullptr;
    ui::Label* LblEnterTitle = nullptr;
    ui::Label* LblEnteredCode = nullptr;
    ui::Label* LblEnterMsg = nullptr;
    engine::GameObject* PanKeypad = nullptr;
    engine::GameObject* BtnLinkOK = nullptr;

    // The minutes left count down while the code is on show.
    void Update() override;

  protected:
    void Awake() override;

  private:
    enum class Stage { Typing, Sending, Asking, Done };

    void Send(bool replace);
    void OnLinked(const services::Outcome& outcome, const services::LinkAnswer& answer);
    void ShowEntry();
    int Lang() const;

    std::string typed_;  // the code's letters so far, without the dash
    Stage stage_ = Stage::Typing;
    std::string message_;          // what the entry popup says under the code
    std::uint64_t request_ = 0;    // the code popup's latest request; older answers are dropped
    std::int64_t codeFrame_ = -1;  // the frame its code arrived in; -1 while none is shown
    int codeSeconds_ = 0;

    static inline std::string startCode_;
    static inline bool startReplace_ = false;
};
