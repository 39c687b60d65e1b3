// The twelve save files: one record or list each, written when it changes, read at start.
#pragma once

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/toggle.h"

class FileSaveLoad : public engine::Manager<FileSaveLoad> {
  public:
    // writers
    void WriteFileSetting();
    void WriteFileBattleInfo();
    void WriteFileGame();
    void WriteFileGame2();
    void WriteFileAD();
    void WriteFileNemoCreate();
    void WriteFileWaitNemo();
    void WriteFileNemo();
    void WriteFileQuest();
    void WriteFileFileItem();
    void WriteFileReinForce();
    void WriteFileNemoLevelUP();

    // readers
    void ReadFileSetting();
    void ReadFileBattleInfo();
    void ReadFileGame();
    void ReadFileGame2();
    void ReadFileAD();
    void ReadFileNemoCreate();
    void ReadFileWaitNemo();
    void ReadFileNemo();
    void ReadFileQuest();
    void ReadFileItem();
    void ReadFileReinForce();
    void ReadFileNemoLevelUP();

    // the two read orders: the title screen's, and the game start's
    void ReadTitleFiles();
    void ReadGameStartFiles();

    // reset values of a new game
    void SetSettingInfoInit();
    void SetBattleInfoInit();
    void SetGameInfoInit();
    void SetGameInfo2Init();
    void SetAdInfoInit();
    void SetNemoCreateInfoInit();
    void SetWaitNemoInfoInit();
    void SetNemoInfoInit();

    // creation prices
    static BigInteger LadderPrice(const BigInteger& count);
    void GetDiaCount();
    void GetFragCond();
    void SetNemoCreateCond();

    // settings controls, scene-set (may be absent until the settings panel exists)
    ui::Toggle* toggleBGM = nullptr;
    ui::Toggle* toggleEffect = nullptr;
    ui::Toggle* toggleLangE = nullptr;
    ui::Toggle* toggleLangK = nullptr;

  private:
    // Shows the settings on the toggles and starts or stops the music; the toggles' own handlers see
    // G_SettingFlag false meanwhile and change nothing.
    void ApplySettingsToControls();
};
