// A started game with the upgrade panels at hand: open one as its menu entry does, read its rows,
// tap their buttons, and read back what the purchases saved.
#pragma once

#include <string>
#include <string_view>

#include "combat/nemo_test.h"
#include "persistence/save_codec.h"
#include "platform/app/local_clock.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

class UpgradeFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        RunFrames(2);  // the text table is filled at the first frame
        StartGame();
    }

    // Shows the panel in front, as the menu bar does, and starts its rows' refresh.
    template <class Owner>
    void Open(const std::string& panel) {
        engine::GameObject* ui = nullptr;
        for (const auto& top : Scene().Root().Children())
            if (top->Name() == "UIRoot") ui = top.get();
        ASSERT_NE(ui, nullptr);
        for (const auto& child : ui->Children())
            if (child->Name() == panel) {
                child->SetActive(true);
                child->SetPosition({0, 0, 0});
            }
        Owner::instance->SetStartIE();
    }

    std::string Text(const std::string& path) {
        const auto* label = Find(path).GetBehaviour<ui::Label>();
        return label != nullptr ? label->text : "(not a label)";
    }
    std::string Image(const std::string& path) {
        const auto* sprite = Find(path).GetBehaviour<ui::Sprite>();
        return sprite != nullptr ? sprite->imageName : "(not a sprite)";
    }

    template <class T>
    T Saved(std::string_view file) const {
        return save_codec::Decode<T>(
            atomic_file::ReadAll(SaveFile(std::string(file)), 1 << 20, atomic_file::Links::Follow));
    }

    // The unit in the first cell, the one a new game starts with (rank 9).
    NemoTest& FirstUnit() { return *Find("NemoUnit00").GetBehaviour<NemoTest>(); }

    void Background(double seconds) {
        Scene().SendPause(true);
        app::LocalClock::AdvanceSeconds(seconds);
        Scene().SendPause(false);
    }

    static BigInteger& Money() { return ClsData::PlayGameInfo.G_Money; }
};
