/*
 * Builds the title's logo screen and update popup and wires them to two scripts, ClsLogo and
 * GoogleVersion, that live on one object. ComposeTitle first gives ClsLogo the panels and service
 * addresses, then lets the helpers create the visible parts and fill in the remaining fields. The
 * manager object joins the root at the very end, when its fields are set.
 */
#include "app/panels/title.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/engine/scene.h"
#include "platform/services/service_addresses.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "shell/cls_logo.h"
#include "shell/google_version.h"

namespace panels {

namespace {

using engine::GameObject;

void ComposeLogo(GameObject& ui, ClsLogo& logo) {
    auto& panel = FIELD_CHILD(logo.PanLogo, Place, ui);
    panel.AddBehaviour<ui::Panel>(720, 1280, "LogoBackground");
    Place(panel, "SprLogo", {0, 90, 0}).AddBehaviour<ui::Sprite>(360, 360, "Logo");
    LabelAt(panel, "LblLogo", {0, -170, 0}, 640, 56).text = "Zibbet Defense";
}

GameObject& CaptionedButton(GameObject& parent, const std::string& name, engine::Vec3 at, const char* korean,
                            const char* english, ui::Tappable::Handler onTap) {
    auto& button = ButtonAt(parent, name, at, 220, 90, "Button");
    button.AddBehaviour<ui::Tappable>(std::move(onTap));
    LangLabel::Choice(Caption(button, 32), korean, english);
    return button;
}

// Over everything, the logo included: the answer can come in either phase of the title. The shade
// behind the box keeps taps from what lies beneath.
void ComposeVersionPopup(GameObject& ui, ClsLogo& logo, GoogleVersion& version) {
    auto& popup = FIELD_CHILD(logo.PanVersion, Place, ui);
    // Both scripts refer to the same popup and the same description label, so what either one
    // shows or writes there is seen by the other.
    version.PanVersion = &popup;
    popup.AddBehaviour<ui::Panel>(720, 1280, "").tint = {0.05f, 0.04f, 0.08f, 0.66f};
    Place(popup, "PanVersionBox").AddBehaviour<ui::Panel>(640, 420);
    // Room for two lines, should a text not fit in one.
    auto& desc = FIELD_CHILD(logo.VersionDesc, LabelAt, popup, {0, 70, 0}, 600, 28, 90);
    version.VersionDesc = &desc;
    // Later closes the popup and Upgrade runs the app upgrade, both through ClsLogo. The handlers
    // hold a reference to that script, so the buttons must not be tapped after it is gone. ClsLogo
    // also keeps a pointer to the Later button, though not to Upgrade.
    logo.btnVersionCancel = &CaptionedButton(popup, "btnVersionCancel", {-140, -100, 0}, "나중에", "Later",
                                             [&logo](GameObject&) { logo.PopUpCloseClick(); });
    CaptionedButton(popup, "btnVersionUpgrade", {140, -100, 0}, "업그레이드", "Upgrade",
                    [&logo](GameObject&) { logo.RunAppUpGrade(); });
}

}  // namespace

void ComposeTitle(GameObject& ui, const TitlePanels& panels) {
    // Created without a parent, so the scripts can be given everything they need before the object
    // enters the tree.
    auto title = ui.GetScene().NewObject("ClsLogo");
    auto& logo = title->AddBehaviour<ClsLogo>();
    auto& version = title->AddBehaviour<GoogleVersion>();
    logo.PanStart = panels.PanStart;
    logo._PanPlay = panels._PanPlay;
    logo._PanPopup = panels._PanPopup;
    logo.txtStartClick = panels.txtStartClick;
    logo.FireBasePath = services::ServiceAddresses::DatabaseEndpoint();
    logo.Appurl = services::ServiceAddresses::StorePage();
    // The logo goes in before the popup because later children of the root lie over earlier ones.
    ComposeLogo(ui, logo);
    ComposeVersionPopup(ui, logo, version);
    // Joins after the panels it hides at creation.
    ui.AddChild(std::move(title));
}

}  // namespace panels
