/*
 * Reads the title files first, then clears FirstGame if it is set and writes the settings, so that
 * the cleared flag is stored.
 */
#include "shell/cls_title.h"

#include "persistence/file_save_load.h"
#include "state/cls_data.h"
#include "state/guard.h"

void ClsTitle::OnCreated() {
    Guard("ClsTitle", "Start", [&] {
        FileSaveLoad::instance->ReadTitleFiles();
        if (ClsData::PlaySetting.FirstGame) {
            ClsData::PlaySetting.FirstGame = false;
            FileSaveLoad::instance->WriteFileSetting();
        }
    });
}
