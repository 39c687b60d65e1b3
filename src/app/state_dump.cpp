/*
 * Writes the running game as one JSON object, and answers where a named object can be tapped.
 * DumpState opens the object and passes a single writer through the section functions, which
 * append their keys in turn, so each section must close whatever it opens. Saved records and
 * run-time values come from the static ClsData, lists and battle from manager instances, and
 * panels, rows and sprites from the scene tree. The Put overloads choose the JSON form by the type
 * of the value. The functions here run no frame themselves, so the dump describes the moment of
 * the call.
 */
#include "app/state_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/art/game_art.h"
#include "app/widgets/usable_look.h"
#include "board/battle_manager.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "combat/object_pool.h"
#include "platform/audio/clip_log.h"
#include "platform/engine/scene.h"
#include "platform/render/draw_list.h"
#include "platform/render/tap_dispatch.h"
#include "platform/text/json_writer.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "shell/save_trouble_notice.h"
#include "state/cls_data.h"
#include "state/field_list.h"

namespace {

// Big integers as decimal strings, which no JSON reader rounds.
void Put(text::JsonWriter& json, std::string_view key, const BigInteger& value) {
    // A plain function wins over the template below when both match equally well, so a BigInteger
    // takes this path and never reaches the generic Member call.
    json.Member(key, value.ToString());
}
// The fallback for the remaining values: the writer's own Member overloads decide how each is
// written.
template <class T>
void Put(text::JsonWriter& json, std::string_view key, const T& value) {
    json.Member(key, value);
}

// Writes a record as an object with one member per field, under the field's own name. A field that
// joins the record's field list therefore appears in the dump with no change here.
template <fields::Record R>
void Put(text::JsonWriter& json, const R& record) {
    json.BeginObject();
    fields::VisitMembers(record, [&](const auto& field, const auto& value) { Put(json, field.name, value); });
    json.EndObject();
}

// With a literal key this overload beats the string_view one, since an array turns into const
// char* without a user-defined conversion. Records thus become nested objects.
template <fields::Record R>
void Put(text::JsonWriter& json, const char* key, const R& record) {
    json.Key(key);
    Put(json, record);
}

// Takes the list as a pointer to member, so one function serves all four managers. The key is
// written even when the manager does not exist; the array is then empty.
template <class Owner, class List>
void PutList(text::JsonWriter& json, const char* key, List Owner::*list) {
    json.Key(key).BeginArray();
    if (Owner::instance != nullptr)
        for (const auto& row : Owner::instance->*list) Put(json, row);
    json.EndArray();
}

void Records(text::JsonWriter& json) {
    Put(json, "PlayBattleInfo", ClsData::PlayBattleInfo);
    Put(json, "PlayGameInfo", ClsData::PlayGameInfo);
    Put(json, "PlayGameInfo2", ClsData::PlayGameInfo2);
    Put(json, "PlayAdInfo", ClsData::PlayAdInfo);
    Put(json, "PlayNemoCreateInfo", ClsData::PlayNemoCreateInfo);
    Put(json, "PlayWaitNemoInfo", ClsData::PlayWaitNemoInfo);
    Put(json, "PlaySetting", ClsData::PlaySetting);
    json.Key("gridUse").BeginArray();
    for (const int cell : ClsData::gridUse) json.Int(cell);
    json.EndArray();
}

// These values go straight into the top-level object, beside the records, so a key added here must
// not repeat one written by another section.
void RunTimeValues(text::JsonWriter& json) {
    json.Member("G_NemoTrainingCountMax", ClsData::G_NemoTrainingCountMax);
    json.Member("G_NemoCreateUPCountMax", ClsData::G_NemoCreateUPCountMax);
    Put(json, "G_NemoCreateDiaCondStd", ClsData::G_NemoCreateDiaCondStd);
    Put(json, "G_NemoCreateFragCondStd", ClsData::G_NemoCreateFragCondStd);
    Put(json, "G_NemoCreateMoneyCondStd", ClsData::G_NemoCreateMoneyCondStd);
    json.Member("G_AD01WaitTime", ClsData::G_AD01WaitTime).Member("G_AD02WaitTime", ClsData::G_AD02WaitTime);
    json.Member("G_AD03WaitTime", ClsData::G_AD03WaitTime);
    json.Member("G_BattleEnemyCount", ClsData::G_BattleEnemyCount).Member("G_LogLevel", ClsData::G_LogLevel);
    json.Member("IsShowDebug", ClsData::IsShowDebug);
    Put(json, "G_NemoCreateDiaCond", ClsData::G_NemoCreateDiaCond);
    Put(json, "G_NemoCreateFragCond", ClsData::G_NemoCreateFragCond);
    Put(json, "G_NemoCreateMoneyCond", ClsData::G_NemoCreateMoneyCond);
    Put(json, "G_ADMoney", ClsData::G_ADMoney);
    Put(json, "G_ADRedDia", ClsData::G_ADRedDia);
    Put(json, "G_ADFrag", ClsData::G_ADFrag);
    Put(json, "G_OffLineTotAmt", ClsData::G_OffLineTotAmt);
    json.Member("G_BattleFlag", ClsData::G_BattleFlag)
        .Member("G_BattleEnemyCountCurr", ClsData::G_BattleEnemyCountCurr);
    json.Member("G_IsIEAuto", ClsData::G_IsIEAuto).Member("G_SpeedDelay", ClsData::G_SpeedDelay);
    json.Member("G_GameStartFlag", ClsData::G_GameStartFlag);
    json.Member("G_RootPAthpersistentDataPath", ClsData::G_RootPAthpersistentDataPath);
    json.Member("G_ScreenW", ClsData::G_ScreenW).Member("G_ScreenH", ClsData::G_ScreenH);
    json.Key("G_Lang_S").BeginArray();
    for (const auto& text : ClsData::G_Lang_S) json.String(text);
    json.EndArray();
    json.Member("G_UserID", ClsData::G_UserID).Member("G_msg", ClsData::G_msg);
    json.Member("G_leaderboard_score", ClsData::G_leaderboard_score);
    json.Member("VerFlag", ClsData::VerFlag).Member("VerKind", ClsData::VerKind);
    json.Member("G_SettingFlag", ClsData::G_SettingFlag);
    json.Member("G_CloudFlag", ClsData::G_CloudFlag).Member("G_CloudFlagSub", ClsData::G_CloudFlagSub);
}

void Lists(text::JsonWriter& json) {
    PutList(json, "LstNemoLevelUpData", &ClsNemoLevelUpCreate::LstNemoLevelUpData);
    PutList(json, "LstReinForceData", &ClsReinForceCteate::LstReinForceData);
    PutList(json, "LstItemData", &ClsItemCreate::LstItemData);
    PutList(json, "LstQuestData", &ClsQuestCreate::LstQuestData);
}

// Without a board the section keeps its shape: EnemyCount is 0 and both arrays are empty, so a
// reader need not test for missing keys.
void Battle(text::JsonWriter& json) {
    const BattleManager* board = BattleManager::instance;
    json.Member("EnemyCount", board != nullptr ? board->EnemyCount : 0);
    json.Key("enemies").BeginArray();
    if (board != nullptr)
        for (const auto* enemy : board->enemieScript) {
            // The position is local to the enemy's parent, not in world units or screen pixels. It
            // cannot be used as a tap point; TapPointJson gives those.
            const engine::Vec3 at = enemy->Object().localPosition;
            json.BeginObject().Member("name", enemy->Object().Name());
            json.Member("shown", enemy->Object().ActiveInHierarchy());
            Put(json, "NLife", enemy->NLife);
            json.Member("x", at.x).Member("y", at.y).EndObject();
        }
    json.EndArray();
    json.Key("units").BeginArray();
    if (board != nullptr)
        for (const auto* unit : board->nemoScript) {
            json.BeginObject().Member("name", unit->Object().Name());
            json.Member("shown", unit->Object().ActiveInHierarchy()).Member("NRank", unit->NRank);
            Put(json, "NAttact", unit->NAttact);
            json.Member("AttactCoolTime", unit->AttactCoolTime).EndObject();
        }
    json.EndArray();
    json.Key("pools").BeginObject();
    // The scene is asked for an active pool first, so ObjectPool::Instance() is called only when
    // there is one. Otherwise "pools" stays an empty object.
    if (engine::Scene::Current().FindFirstActive<ObjectPool>() != nullptr)
        for (const auto& pool : ObjectPool::Instance()->objectPool)
            json.Key(pool.poolItemName)
                .BeginObject()
                .Member("free", static_cast<int>(pool.poolList.size()))
                .Member("made", pool.icnt)
                .EndObject();
    json.EndObject();
}

// Reports for each panel whether it stands at the centre. Panels are put away by moving them
// aside, so the test is an exact x of 0. A panel the scene does not find counts as false, the same
// as one put away.
void Panels(text::JsonWriter& json, engine::Scene& scene) {
    json.Key("panels").BeginObject();
    for (const char* name :
         {"PanLogo", "_PanStart", "_PanPlay", "_PanBaseCreateNemo", "_PanBaseNemoUP", "_PanBaseReinforce",
          "_PanBaseItem", "_PanBaseAd", "_PanBaseQuest", "_PanBaseSet", "_PanHelp", "_PanPopOffline",
          "_PanStartWave", "PopUpMsg", "_PanQuit", "PanVersion"}) {
        const engine::GameObject* panel = scene.Find(name);
        json.Member(name, panel != nullptr && panel->Position().x == 0);
    }
    json.EndObject();
}

// Every label of a row by its object name, and the image of each of its buttons.
void PutRow(text::JsonWriter& json, const engine::GameObject& object) {
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        if (const auto* label = child->GetBehaviour<ui::Label>()) json.Member(child->Name(), label->text);
        const auto* sprite = child->GetBehaviour<ui::Sprite>();
        // A sprite counts as a button only if it handles taps; plain decoration is left out.
        if (sprite != nullptr && render::HandlesTaps(*child)) json.Member(child->Name(), sprite->imageName);
        PutRow(json, *child);
    }
}

// The rows of the list panel in front, apart from the saved lists of the same names.
void Rows(text::JsonWriter& json, engine::Scene& scene) {
    // A list that is away gets no key at all, while a list in front without active rows gets an
    // empty array, so the two cases can be told apart.
    json.Key("rows").BeginObject();
    for (const char* name :
         {"LstNemoLevelUpData", "LstReinForceData", "LstItemData", "LstAdData", "LstQuestData"}) {
        // The limit of 0.5 lies between the centre at 0 and the screen's edge at 360 pixels, which
        // is 0.5625 world units.
        const engine::GameObject* list = scene.Find(name);
        // A panel put away sits beyond the right edge.
        if (list == nullptr || std::abs(list->Position().x) > 0.5f) continue;
        json.Key(name).BeginArray();
        for (const auto& row : list->Children()) {
            if (!row->ActiveSelf()) continue;
            json.BeginObject();
            PutRow(json, *row);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

// Clamping to 0..1 keeps each channel within two hex digits, so the nine characters and the
// closing zero fit the buffer exactly. A channel of 0.5 gives 127.5, rounds to 128 and prints as
// 80; one of 1.5 prints as FF.
std::string Hex(ui::Color c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

// The shortest path from the object up that `tap` finds it by: its name, or its parents' and its own.
std::string TapPath(engine::Scene& scene, const engine::GameObject& object) {
    // Rows repeat the names of their widgets, so a bare name may find another row's object. For
    // the second quest row, "SprQuest" can grow to "1/SprQuest" and then to
    // "LstQuestData/1/SprQuest", stopping as soon as Find returns this very object.
    std::string path = object.Name();
    for (const engine::GameObject* above = object.Parent();; above = above->Parent()) {
        // The name of the topmost ancestor is never added. When the climb gets that far, the path
        // is returned as it is, even if Find still leads elsewhere.
        if (scene.Find(path) == &object || above == nullptr || above->Parent() == nullptr) return path;
        path = above->Name() + "/" + path;
    }
}

// What a tap at the widget's centre would do now: reach the object, and find it ready to act.
bool Usable(const render::DrawList& list, const render::HitArea& area) {
    // Asks which area would take a tap at this point. A widget covered by another is not usable,
    // and neither is one without a target.
    const render::HitArea* reached = render::FindTapArea(list, area.box.centre);
    if (reached == nullptr || reached->target != area.target || area.target == nullptr) return false;
    // A UsableLook on the target has the last word. Only without one does the owner's art decide,
    // and a widget with no sprite then counts as usable.
    if (const auto* look = area.target->GetBehaviour<UsableLook>()) return look->Usable();
    const auto* art = area.owner->GetBehaviour<ui::Sprite>();
    return art == nullptr || !art::LooksResting(art->imageName);
}

// Every sprite and button on screen, with its art and tint, and whether a tap on it would act.
void Sprites(text::JsonWriter& json, engine::Scene& scene) {
    render::DrawList list;
    render::BuildDrawList(scene, list);
    // The screen in the draw list's virtual pixels, the same space as the hit boxes compared with
    // it below.
    const render::Rect screen{0, 0, static_cast<float>(render::kVirtualWidth),
                              static_cast<float>(render::kVirtualHeight)};
    json.Key("sprites").BeginObject();
    for (const render::HitArea& area : list.hits) {
        // The centre decides, as it does in Usable: a widget scrolled more than halfway out of its
        // clip is left out although a part of it may still show.
        if (!screen.Contains(area.box.centre) || !area.clip.Contains(area.box.centre)) continue;
        const engine::GameObject& object = *area.owner;
        std::string image;
        ui::Color tint = ui::kWhite;
        // The first match wins: sprite, then toggle, then panel. A toggle reports the image of its
        // present state and keeps the white tint.
        if (const auto* sprite = object.GetBehaviour<ui::Sprite>()) {
            image = sprite->imageName;
            tint = sprite->tint;
        } else if (const auto* toggle = object.GetBehaviour<ui::Toggle>()) {
            image = toggle->IsOn() ? toggle->onImage : toggle->offImage;
        } else if (const auto* panel = object.GetBehaviour<ui::Panel>();
                   panel != nullptr && area.target == &object) {
            // A panel is listed only when it takes the tap itself; a mere background falls through
            // to the continue below.
            image = panel->frameImage;
            tint = panel->tint;
        } else {
            continue;
        }
        json.Key(TapPath(scene, object)).BeginObject();
        json.Member("image", image).Member("tint", Hex(tint)).Member("usable", Usable(list, area));
        json.EndObject();
    }
    json.EndObject();
    // Holds only the clips started in the current frame, so a sound from an earlier frame is
    // absent unless the dump was taken then.
    json.Key("sounds").BeginArray();
    for (const std::string& clip : audio::ClipsStartedThisFrame(scene)) json.String(clip);
    json.EndArray();
}

}  // namespace

std::string DumpState(engine::Scene& scene) {
    text::JsonWriter json;
    json.BeginObject();
    Records(json);
    Lists(json);
    RunTimeValues(json);
    Battle(json);
    Panels(json, scene);
    Rows(json, scene);
    Sprites(json, scene);
    json.Member("timeScale", scene.TimeScale()).Member("gameTime", scene.GameTime());
    // The key is always present: the notice's text while there is one, and null when the notice is
    // missing or its text is empty.
    json.Key("saveTrouble");
    if (SaveTroubleNotice::instance != nullptr && !SaveTroubleNotice::instance->Text().empty())
        json.String(SaveTroubleNotice::instance->Text());
    else
        json.Null();
    json.EndObject();
    return json.Text();
}

std::string TapPointJson(engine::Scene& scene, const std::string& name) {
    text::JsonWriter json;
    json.BeginObject();
    engine::GameObject* object = scene.Find(name);
    render::DrawList list;
    render::Point at;
    // An unknown name is caught before the object is dereferenced. For a known one TapPoint fills
    // `at` or returns the reason it cannot, so the answer holds either x and y or error, never
    // both.
    const std::string error =
        object == nullptr ? "no object " + name : render::TapPoint(scene, list, *object, at);
    if (error.empty())
        json.Member("x", at.x).Member("y", at.y);
    else
        json.Member("error", error);
    json.EndObject();
    return json.Text();
}
