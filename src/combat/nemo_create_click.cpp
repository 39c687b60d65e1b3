/*
 * Handles taps that create or merge units, choosing the action by the object's name.
 * NemoCreateClick uses up a waiting unit, buys one through BuyWith or has the board compacted;
 * NemoMergeClick places a waiting unit of rank 1 or merges a numbered cell. Both work through
 * NemoCreateManager and take the price or the waiting unit only after it reports success.
 * WouldPlace makes the same checks without changing anything.
 */
#include "combat/nemo_create_click.h"

#include "combat/nemo_create_manager.h"
#include "combat/sound_manager.h"
#include "persistence/file_save_load.h"
#include "platform/app/random.h"
#include "platform/engine/game_object.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

// Places a unit bought with one currency; pays only once the unit is on the board.
void BuyWith(BigInteger& purse, const BigInteger& price, BigInteger& counter) {
    // Too small a purse ends the tap without a sound; only a refused placement plays the failure
    // sound.
    if (price > purse) return;
    if (!NemoCreateManager::instance->CreateNemoRank(NemoCreateClick::NewRank())) {
        SoundManager::instance->SoundAudionemoFail();
        return;
    }
    SoundManager::instance->SoundAudionemoCreate();
    purse -= price;
    counter += 1;
    // The purse too: otherwise a crash before its next save hands the price back.
    FileSaveLoad::instance->WriteFileGame();
    FileSaveLoad::instance->WriteFileNemoCreate();
}

}  // namespace

int NemoCreateClick::NewRank() {
    const int U = ClsData::PlayWaitNemoInfo.G_NemoCreateUPCount;
    // The upper bound is exclusive, so U + 1 lets rank U come up: with U = 3 the result is 1, 2 or
    // 3. With U = 1 no random number is used.
    return U == 1 ? 1 : app::Random::Range(1, U + 1);
}

// These names must match the ones OnTap compares, or WouldPlace would answer for a different
// button than the one tapped.
NemoCreateClick::Button NemoCreateClick::ButtonNamed(const std::string& name) {
    if (name == "SprBtnCreateNemo") return Button::Waiting;
    if (name == "SprBtnCreateNemoD") return Button::RedDia;
    if (name == "SprBtnCreateNemoF") return Button::Fragment;
    if (name == "SprBtnCreateNemoM") return Button::Money;
    return Button::None;
}

// Must stay in step with OnTap and BuyWith, where a price equal to the purse can still be paid.
bool NemoCreateClick::WouldPlace(Button button) {
    const auto& game = ClsData::PlayGameInfo;
    bool paid = false;
    switch (button) {
        case Button::Waiting:
            paid = ClsData::PlayWaitNemoInfo.G_NemoWaitCount > 0;
            break;
        case Button::RedDia:
            paid = ClsData::G_NemoCreateDiaCond <= game.G_RedDia;
            break;
        case Button::Fragment:
            paid = ClsData::G_NemoCreateFragCond <= game.G_Fragment;
            break;
        case Button::Money:
            paid = ClsData::G_NemoCreateMoneyCond <= game.G_Money;
            break;
        case Button::None:
            break;
    }
    // With no manager yet the answer is false rather than a null access.
    return paid && NemoCreateManager::instance != nullptr && NemoCreateManager::instance->HasFreeCell();
}

void NemoCreateClick::OnTap() {
    GuardText("NemoCreateClick::OnClick=", [&] {
        sname = Object().Name();
        auto& game = ClsData::PlayGameInfo;
        auto& counts = ClsData::PlayNemoCreateInfo;
        auto& wait = ClsData::PlayWaitNemoInfo;
        if (sname == "SprBtnCreateNemo") {
            if (wait.G_NemoWaitCount <= 0) {
                SoundManager::instance->SoundAudionemoFail();
                // Brings a count that has fallen below zero back to 0.
                wait.G_NemoWaitCount = 0;
            } else if (NemoCreateManager::instance->CreateNemoRank(NewRank())) {
                SoundManager::instance->SoundAudionemoCreate();
                wait.G_NemoWaitCount -= 1;
                counts.G_NemoCreateMoneyCount += 1;
            } else {
                SoundManager::instance->SoundAudionemoFail();
            }
        } else if (sname == "SprBtnCreateNemoD") {
            BuyWith(game.G_RedDia, ClsData::G_NemoCreateDiaCond, counts.G_NemoCreateDiaCount);
        } else if (sname == "SprBtnCreateNemoF") {
            BuyWith(game.G_Fragment, ClsData::G_NemoCreateFragCond, counts.G_NemoCreateFragCount);
        } else if (sname == "SprBtnCreateNemoM") {
            BuyWith(game.G_Money, ClsData::G_NemoCreateMoneyCond, counts.G_NemoCreateMoneyCount);
        } else if (sname == "SprBtnCreateNemoReLoad") {
            NemoCreateManager::instance->NemoGridReset();
        }
    });
}

void NemoMergeClick::OnFirstShown() {
    NemoCreateManager::instance->AddCreateNemoToList(this);
    // The name is read once, so a later rename does not change what a tap does; NemoCreateClick
    // reads it afresh on each tap.
    sname = Object().Name();
}

void NemoMergeClick::OnTap() {
    GuardText("NemoMergeClick::OnClick Error=", [&] {
        auto& wait = ClsData::PlayWaitNemoInfo;
        if (sname == "SprBtnCreateNemo") {
            if (wait.G_NemoWaitCount <= 0) {
                SoundManager::instance->SoundAudionemoFail();
                wait.G_NemoWaitCount = 0;
            } else if (NemoCreateManager::instance->CreateNemoRank(1)) {
                SoundManager::instance->SoundAudionemoCreate();
                wait.G_NemoWaitCount -= 1;
            } else {
                SoundManager::instance->SoundAudionemoFail();
            }
            return;
        }
        // Cell panels are named "NemoUnit" plus two digits, so "NemoUnit07" merges cell 7. The
        // length test comes first because size() - 2 would wrap around on a shorter name.
        if (sname.size() < 2 || sname.substr(0, sname.size() - 2) != "NemoUnit") return;
        if (NemoCreateManager::instance->MergeNemo(std::stoi(sname.substr(sname.size() - 2))))
            SoundManager::instance->SoundAudionemoCreate();
        else
            SoundManager::instance->SoundAudionemoFail();
    });
}
