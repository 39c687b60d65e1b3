#include "app/widgets/creation_button_look.h"

#include "app/effects/feedback.h"
#include "combat/nemo_create_click.h"
#include "platform/engine/game_object.h"

bool CreationButtonLook::Usable() const {
    return NemoCreateClick::WouldPlace(Object().Name());
}

void CreationButtonLook::Show() {
    usableBeforeTap_ = Usable();
    art_.imageName = usableBeforeTap_ ? image_ : GreyImage(image_);
}

void CreationButtonLook::OnTap() {
    if (!usableBeforeTap_) effects::Shake(art_);
    Show();
}
