/*
 * Finds the object's sprite once, when the object is created, and logs the name of the sprite's
 * object on a tap.
 */
#include "progression/item_event_click.h"

#include <stdexcept>
#include <string>

#include "platform/engine/game_object.h"
#include "state/guard.h"
#include "state/log_mgr.h"

void ItemEventClick::OnCreated() {
    _spr = Object().GetBehaviour<ui::Sprite>();
}

void ItemEventClick::OnTap() {
    Guard("ItemEventClick", "OnClick", [&] {
        if (_spr == nullptr) throw std::logic_error(Object().Name() + " has no sprite");
        LogMgr::ShowLog("ItemEventClick::OnClick sname=" + _spr->Object().Name(), true, 2);
    });
}
