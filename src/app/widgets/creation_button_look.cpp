/*
 * Swaps a button's art between its coloured and grey image each frame, and remembers the state
 * last shown so that a tap can be judged by it.
 */
#include "app/widgets/creation_button_look.h"

#include "app/effects/feedback.h"
#include "platform/engine/game_object.h"

bool CreationButtonLook::Usable() const {
    // Asked every frame: the name is read once.
    if (!button_) button_ = NemoCreateClick::ButtonNamed(Object().Name());
    return NemoCreateClick::WouldPlace(*button_);
}

void CreationButtonLook::Show() {
    usableBeforeTap_ = Usable();
    const std::string& shown = usableBeforeTap_ ? image_ : greyImage_;
    if (art_.imageName != shown) art_.imageName = shown;
}

void CreationButtonLook::OnTap() {
    // The creation rules have already run and may have spent the last of a currency, so asking
    // Usable() here could shake a button whose tap worked.
    if (!usableBeforeTap_) effects::Shake(art_);
    Show();
}
