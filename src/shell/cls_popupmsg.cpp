/*
 * Fills, shows and hides one message panel, checking each scene reference before use so that a
 * missing part raises an exception inside the Guard call.
 */
#include "shell/cls_popupmsg.h"

#include <stdexcept>

#include "platform/ui/show_panel.h"
#include "state/guard.h"

namespace {

template <class T>
T& Given(T* part) {
    if (part == nullptr) throw std::logic_error("the message popup is not in the scene");
    return *part;
}

}  // namespace

void ClsPopupmsg::Awake() {
    if (PopUpMsg != nullptr) ui::ShowPanel(*PopUpMsg, false);
}

void ClsPopupmsg::MsgPopupShow(const std::string& strTitle, const std::string& strMsg) {
    Guard("ClsPopupmsg", "MsgPopupShow", [&] {
        // Both labels are filled before the panel is shown, so a missing one stops the popup from
        // opening.
        Given(txtTitle).text = strTitle;
        Given(txtMsg).text = strMsg;
        ui::ShowPanel(Given(PopUpMsg), true);
    });
}

void ClsPopupmsg::MsgPopupHide() {
    Guard("ClsPopupmsg", "MsgPopupHide", [&] { ui::ShowPanel(Given(PopUpMsg), false); });
}
