/*
 * Chooses an update notice by VerKind and language, writes it to the label and then activates the
 * panel, so the popup appears with its text in place.
 */
#include "shell/google_version.h"

#include "state/cls_data.h"
#include "state/guard.h"

void GoogleVersion::VersionUPShow() {
    GuardText("ClsLogo::VersionUPShow  Error=", [&] {
        // LangSelect 1 gives Korean; any other value gives the English text.
        const bool korean = ClsData::PlaySetting.LangSelect == 1;
        if (ClsData::VerKind == 1)
            VersionDesc->text = korean ? "새로운 버전이 있습니다.업그레이드 하시겠습니까?"
                                       : "There is a new version.Do you want to upgrade?";
        else if (ClsData::VerKind == 2)
            VersionDesc->text = korean ? "새로운 버전이 있습니다.업그레이드 하십시오."
                                       : "There is a new version.Please upgrade.";
        else
            return;
        PanVersion->SetActive(true);
    });
}
