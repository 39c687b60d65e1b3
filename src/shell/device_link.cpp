/*
 * Runs two popups over the games service. The code popup requests a code and counts its lifetime
 * down in Update. The entry popup is a small state machine: Typing collects letters, Send moves to
 * Sending, and OnLinked turns the answer into Done, Asking (confirming sends again with replace)
 * or back to Typing. ShowEntry redraws the whole popup from stage_, typed_ and message_, so these
 * are set before it is called. A code from the command line skips the typing and joins the same
 * path at Send.
 */
#include "shell/device_link.h"

#include <cctype>

#include "platform/engine/scene.h"
#include "platform/ui/show_panel.h"
#include "shell/game_google_manager.h"
#include "shell/link_texts.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/log_mgr.h"

namespace {

// Turns the countdown's frames into seconds, so it holds only while the scene advances 60 frames a
// second.
constexpr int kFramesPerSecond = 60;

// Fills the places not typed yet with underscores: "BCD" becomes "BCD_ - ____".
std::string Formatted(const std::string& letters) {
    std::string shown;
    for (std::size_t i = 0; i < DeviceLink::kCodeLength; ++i) {
        if (i == DeviceLink::kCodeLength / 2) shown += " - ";
        shown += i < letters.size() ? letters[i] : '_';
    }
    return shown;
}

// The code's letters from what a player typed or pasted: case and dashes do not count.
std::string CodeLetters(const std::string& text) {
    // Other characters are kept, so that IsCode can reject them: "bcdf-ghjk" becomes "BCDFGHJK",
    // while a digit stays in and fails. The cast to unsigned char is needed because toupper is
    // undefined for negative values.
    std::string letters;
    for (const char c : text)
        if (c != '-' && c != ' ') letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return letters;
}

bool IsCode(const std::string& letters) {
    return letters.size() == DeviceLink::kCodeLength &&
           letters.find_first_not_of(DeviceLink::kCodeLetters) == std::string::npos;
}

}  // namespace

// Only stores the code, in static members, so it can be called before the manager exists;
// StartLinkAtStart uses it later.
void DeviceLink::LinkAtStart(std::string code, bool replace) {
    startCode_ = std::move(code);
    startReplace_ = replace;
}

bool DeviceLink::HasLinkAtStart() {
    return !startCode_.empty();
}

void DeviceLink::Awake() {
    if (PopUpLinkCode != nullptr) ui::ShowPanel(*PopUpLinkCode, false);
    if (PopUpEnterCode != nullptr) ui::ShowPanel(*PopUpEnterCode, false);
}

int DeviceLink::Lang() const {
    return ClsData::PlaySetting.LangSelect;
}

// the code popup

void DeviceLink::ShowCodePopup() {
    Guard("DeviceLink", "ShowCodePopup", [&] {
        if (PopUpLinkCode == nullptr || GameGoogleManager::instance == nullptr) return;
        // Numbers this opening so that late answers can be told apart. Opening gives 1, closing 2
        // and opening again 3; an answer to request 1 then no longer matches and is dropped.
        const std::uint64_t request = ++request_;
        // Stops the countdown of an earlier code; otherwise Update would write over the line that
        // says a code is being made.
        codeFrame_ = -1;
        LblLinkCode->text = "";
        LblLinkMinutes->text = "";
        LblLinkHowTo->text = link_texts::Text(link_texts::Line::CodeMaking, Lang());
        ui::ShowPanel(*PopUpLinkCode, true);
        GameGoogleManager::instance->Service().CreateLinkCode(
            [this, request](const services::Outcome& outcome, const services::LinkCode& code) {
                if (request != request_ || !PopUpLinkCode->ActiveSelf()) return;
                if (!outcome.Ok()) {
                    LogMgr::ShowLog("DeviceLink::CreateLinkCode Error=" + outcome.message, true, 1);
                    LblLinkHowTo->text = code.refusal == services::LinkRefusal::NoServer
                                             ? link_texts::Refused(code.refusal, outcome.message, Lang())
                                             : link_texts::CodeFailed(outcome.message, Lang());
                    return;
                }
                LblLinkCode->text = code.code;
                // The service tells the seconds left as of now, so this frame is where the
                // countdown starts. Calling Update directly shows the minutes together with the
                // code.
                codeFrame_ = GetScene().FrameCount();
                codeSeconds_ = code.secondsLeft;
                Update();
            });
    });
}

void DeviceLink::HideCodePopup() {
    Guard("DeviceLink", "HideCodePopup", [&] {
        // Makes a request still on its way stale, so its answer cannot fill a popup that was
        // closed.
        ++request_;
        codeFrame_ = -1;
        if (PopUpLinkCode != nullptr) ui::ShowPanel(*PopUpLinkCode, false);
    });
}

// The minutes left count down with real time while the code is on show.
void DeviceLink::Update() {
    if (codeFrame_ < 0 || PopUpLinkCode == nullptr || !PopUpLinkCode->ActiveSelf()) return;
    // Whole seconds, rounded down: 90 frames after a code with 300 seconds left, 90 / 60 gives 1
    // and 299 remain.
    const std::int64_t shownSeconds = (GetScene().FrameCount() - codeFrame_) / kFramesPerSecond;
    const int left = codeSeconds_ - static_cast<int>(shownSeconds);
    // codeFrame_ stays set, so this branch repeats each frame until the popup closes or a new code
    // is requested.
    if (left <= 0) {
        LblLinkMinutes->text = "";
        LblLinkHowTo->text = link_texts::Text(link_texts::Line::CodeExpired, Lang());
        return;
    }
    LblLinkMinutes->text = link_texts::MinutesLeft(left, Lang());
    LblLinkHowTo->text = link_texts::Text(link_texts::Line::CodeHowTo, Lang());
}

// the entry popup

void DeviceLink::ShowEntryPopup() {
    Guard("DeviceLink", "ShowEntryPopup", [&] {
        // While a link is being sent, reopening shows the same code and message again; in every
        // other stage the entry starts over empty.
        if (stage_ != Stage::Sending) {
            stage_ = Stage::Typing;
            typed_.clear();
            message_ = link_texts::Text(link_texts::Line::EntryHowTo, Lang());
        }
        ShowEntry();
    });
}

void DeviceLink::HideEntryPopup() {
    Guard("DeviceLink", "HideEntryPopup", [&] {
        // A link on its way still lands; only its popup goes.
        if (stage_ != Stage::Sending) stage_ = Stage::Typing;
        if (PopUpEnterCode != nullptr) ui::ShowPanel(*PopUpEnterCode, false);
        // Declining the command line's link leaves the game to sign in as it always does.
        if (stage_ != Stage::Sending && GameGoogleManager::instance != nullptr &&
            !GameGoogleManager::instance->IsSignedIn())
            GameGoogleManager::instance->googleLogin();
    });
}

void DeviceLink::ShowEntry() {
    if (PopUpEnterCode == nullptr) return;
    const bool asking = stage_ == Stage::Asking;
    LblEnterTitle->text = link_texts::Text(asking                  ? link_texts::Line::ReplaceTitle
                                           : stage_ == Stage::Done ? link_texts::Line::LinkedTitle
                                                                   : link_texts::Line::EntryTitle,
                                           Lang());
    LblEnteredCode->text = Formatted(typed_);
    LblEnterMsg->text = message_;
    // Letters can be entered only in Typing, and OK disappears only in Sending, when there is
    // nothing to confirm.
    PanKeypad->SetActive(stage_ == Stage::Typing);
    BtnLinkOK->SetActive(stage_ != Stage::Sending);
    ui::ShowPanel(*PopUpEnterCode, true);
}

void DeviceLink::Type(char letter) {
    if (stage_ != Stage::Typing) return;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Letters outside the code's alphabet and letters past the eighth are dropped without a
    // message.
    if (kCodeLetters.find(upper) == std::string_view::npos || typed_.size() >= kCodeLength) return;
    typed_ += upper;
    // Replaces a refusal or "too short" message left from the last try.
    message_ = link_texts::Text(link_texts::Line::EntryHowTo, Lang());
    ShowEntry();
}

void DeviceLink::Erase() {
    if (stage_ != Stage::Typing || typed_.empty()) return;
    typed_.pop_back();
    ShowEntry();
}

void DeviceLink::Confirm() {
    Guard("DeviceLink", "Confirm", [&] {
        // What OK means depends on the stage: a complete code goes out without replace first, and
        // only an answer to the question sends it with replace.
        switch (stage_) {
            case Stage::Typing:
                if (!IsCode(typed_)) {
                    message_ = link_texts::Text(link_texts::Line::EntryShort, Lang());
                    ShowEntry();
                    return;
                }
                Send(false);
                return;
            case Stage::Asking:
                Send(true);
                return;
            case Stage::Done:
                HideEntryPopup();
                return;
            case Stage::Sending:
                return;
        }
    });
}

void DeviceLink::Send(bool replace) {
    // Leaves before the stage changes; otherwise the popup would wait in Sending for an answer
    // that never comes.
    if (GameGoogleManager::instance == nullptr) return;
    stage_ = Stage::Sending;
    message_ = link_texts::Text(link_texts::Line::EntrySending, Lang());
    ShowEntry();
    // Puts the dash back for the service: "BCDFGHJK" goes out as "BCDF-GHJK". Both callers rely on
    // typed_ having passed IsCode; it is unchanged in Asking, since Type and Erase act only in
    // Typing.
    const std::string code = typed_.substr(0, kCodeLength / 2) + "-" + typed_.substr(kCodeLength / 2);
    GameGoogleManager::instance->Service().LinkDevice(
        code, replace, [this](const services::Outcome& outcome, const services::LinkAnswer& answer) {
            Guard("DeviceLink", "LinkDevice", [&] { OnLinked(outcome, answer); });
        });
}

// Each outcome leaves Sending, which makes OK usable again. After a refusal typed_ is kept, so the
// player can correct the code rather than enter it anew. The closing ShowEntry also brings the
// popup back if it was hidden while the link was on its way.
void DeviceLink::OnLinked(const services::Outcome& outcome, const services::LinkAnswer& answer) {
    GameGoogleManager* games = GameGoogleManager::instance;
    if (outcome.Ok()) {
        stage_ = Stage::Done;
        message_ = link_texts::Linked(games->Service().GetLocalPlayer().userName, Lang());
        games->OnLinked();
    } else if (answer.refusal == services::LinkRefusal::DeviceHasProgress) {
        stage_ = Stage::Asking;
        message_ = link_texts::ReplaceQuestion(answer, Lang());
    } else {
        LogMgr::ShowLog("DeviceLink::LinkDevice Error=" + outcome.message, true, 1);
        stage_ = Stage::Typing;
        message_ = link_texts::Refused(answer.refusal, outcome.message, Lang());
        // A code from the command line that did not link: the game still signs in as before.
        if (!games->IsSignedIn()) games->googleLogin();
    }
    ShowEntry();
}

void DeviceLink::StartLinkAtStart() {
    Guard("DeviceLink", "StartLinkAtStart", [&] {
        typed_ = CodeLetters(startCode_).substr(0, kCodeLength);
        const bool replace = startReplace_;
        // Cleared before anything is sent, so HasLinkAtStart turns false and the command line's
        // code is tried once.
        startCode_.clear();
        if (!IsCode(typed_)) {
            stage_ = Stage::Typing;
            message_ = link_texts::Text(link_texts::Line::EntryShort, Lang());
            ShowEntry();
            // The link was to take the place of the first sign-in, so an unusable code has to
            // start that sign-in here.
            if (GameGoogleManager::instance != nullptr) GameGoogleManager::instance->googleLogin();
            return;
        }
        Send(replace);
    });
}
