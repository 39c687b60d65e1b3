// Keeps the label on its object in the game's language: an entry of the text table by index, or one
// of a Korean and an English text picked by the language setting whenever it is shown.
//     LangLabel::Entry(label, 55);                  // "BGM" / "배경음악"
//     LangLabel::Choice(label, "시작", "START");    // switches at once with the setting
#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/label.h"

class LangLabel : public engine::Behaviour {
  public:
    // Attach to the label's own object.
    static LangLabel& Entry(ui::Label& label, int index);
    static LangLabel& Choice(ui::Label& label, std::string korean, std::string english);
    LangLabel(ui::Label& label, int index);
    LangLabel(ui::Label& label, std::string korean, std::string english);

    void OnEnabled() override { Show(); }
    void Update() override { Show(); }
    static constexpr bool kLookOnly = true;

  private:
    void Show();

    ui::Label& label_;
    bool fromTable_;
    int index_ = 0;
    std::string korean_;
    std::string english_;
    bool reported_ = false;  // an entry outside the table is logged once, not every frame
};
