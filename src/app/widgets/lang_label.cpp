/*
 * Sets a label's text in the selected language, either from the shared table by index or from a
 * Korean and English pair kept here. Entry and Choice attach the behaviour to the label's own
 * object.
 */
#include "app/widgets/lang_label.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "state/cls_data.h"
#include "state/lang_text.h"

LangLabel& LangLabel::Entry(ui::Label& label, int index) {
    return label.Object().AddBehaviour<LangLabel>(label, index);
}

LangLabel& LangLabel::Choice(ui::Label& label, std::string korean, std::string english) {
    return label.Object().AddBehaviour<LangLabel>(label, std::move(korean), std::move(english));
}

LangLabel::LangLabel(ui::Label& label, int index) : label_(label), fromTable_(true), index_(index) {}

LangLabel::LangLabel(ui::Label& label, std::string korean, std::string english)
    : label_(label), fromTable_(false), korean_(std::move(korean)), english_(std::move(english)) {}

void LangLabel::Show() {
    if (!fromTable_) {
        // 1 selects Korean, every other value English.
        const std::string& wanted = ClsData::PlaySetting.LangSelect == 1 ? korean_ : english_;
        if (label_.text != wanted) label_.text = wanted;
        return;
    }
    // The table is filled once the title has read the settings; until then there is nothing to show.
    const auto& table = ClsData::G_Lang_S;
    if (table.empty()) return;
    // With 50 entries, index 50 goes to LangText once; later calls only clear the label. If the
    // table grows to include the index, reported_ is reset and the text appears.
    const bool inside = index_ >= 0 && static_cast<std::size_t>(index_) < table.size();
    if (!inside && reported_) {
        label_.text.clear();
        return;
    }
    reported_ = !inside;
    const std::string& wanted = LangText(index_);
    if (label_.text != wanted) label_.text = wanted;
}
