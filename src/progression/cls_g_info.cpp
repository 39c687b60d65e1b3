#include "progression/cls_g_info.h"

#include "persistence/file_save_load.h"

void ClsGInfo::OnApplicationQuit() {
    if (FileSaveLoad::instance == nullptr) return;
    FileSaveLoad::instance->WriteFileGame();
    FileSaveLoad::instance->WriteFileWaitNemo();
    FileSaveLoad::instance->WriteFileAD();
}
