/*
 * Turns the game's records into twelve JSON snapshots and back, checking the values on the way in.
 * A step number from 1 to 12 picks the record for writing, for reading and for the name, so the
 * three must agree on the order. Writing and reading both walk the records' field lists, which
 * keeps their members matched. Reading checks type and range member by member, then the bounds
 * across members, and changes the caller's records only when a whole step has passed. Snapshots
 * can be handled singly or joined in one export text.
 */
#include "shell/cloud_snapshots.h"

#include <climits>
#include <cmath>
#include <limits>

#include "persistence/save_files.h"
#include "platform/text/json_writer.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"
#include "state/field_list.h"

namespace cloud {
namespace {

constexpr int kBoardCells = 40;
constexpr int kTopRank = ClsNemoLevelUpCreate::SRankCnt;  // the rank value of the top rank
// Upper sizes for the texts in a snapshot; a longer one is refused before it is copied or parsed.
constexpr std::size_t kMaxTextBytes = 64;
constexpr std::size_t kMaxBigDigits = 4096;

struct IntRange {
    int low;
    int high;
};

// What each whole-number member may hold; a member not named here is a count from 0.
IntRange RangeOf(std::string_view member) {
    static constexpr struct {
        std::string_view name;
        IntRange range;
    } kRanges[] = {
        {"G_CurrFloor", {1, INT_MAX}},
        {"G_MaxFloor", {1, INT_MAX}},
        {"G_SPFloor", {1, INT_MAX}},
        {"G_MaxRank", {1, kTopRank}},
        {"G_NemoTrainingCount", {17, 40}},
        {"G_NemoCreateUPCount", {1, 15}},
        {"LangSelect", {0, 3}},
        {"Kind", {0, 5}},
        {"CondKind", {1, 3}},
        {"CoolTime", {-1, INT_MAX}},
    };
    // Matched by member name alone, whatever the record, so a new member that reuses one of these
    // names takes on its range.
    for (const auto& entry : kRanges)
        if (entry.name == member) return entry.range;
    return {0, INT_MAX};
}

// writing

void Put(text::JsonWriter& json, std::string_view key, const BigInteger& value) {
    // Written as a text of decimal digits, which is what Take for a BigInteger expects back; many
    // JSON readers would lose digits of a number this long.
    json.Member(key, value.ToString());
}
template <class T>
void Put(text::JsonWriter& json, std::string_view key, const T& value) {
    json.Member(key, value);
}

template <class R>
void WriteRecord(text::JsonWriter& json, const R& record) {
    json.BeginObject();
    // The Put overload follows the member's type: BigInteger has its own, the rest go to the
    // template.
    fields::VisitMembers(record, [&](const auto& field, const auto& value) { Put(json, field.name, value); });
    json.EndObject();
}

template <class R>
void WriteList(text::JsonWriter& json, const std::vector<R>& rows) {
    json.BeginArray();
    for (const R& row : rows) WriteRecord(json, row);
    json.EndArray();
}

void WriteBoard(text::JsonWriter& json, const std::vector<int>& board) {
    json.BeginArray();
    for (const int cell : board) json.Int(cell);
    json.EndArray();
}

// The cases must keep the order of ReadStep and of the names in save_files::kAll, or a record
// would be stored under another one's name.
void WriteStep(text::JsonWriter& json, const GameRecords& game, int step) {
    switch (step) {
        case 1:
            return WriteRecord(json, game.setting);
        case 2:
            return WriteRecord(json, game.battle);
        case 3:
            return WriteRecord(json, game.game);
        case 4:
            return WriteRecord(json, game.game2);
        case 5:
            return WriteRecord(json, game.ad);
        case 6:
            return WriteRecord(json, game.nemoCreate);
        case 7:
            return WriteRecord(json, game.waitNemo);
        case 8:
            return WriteBoard(json, game.board);
        case 9:
            return WriteList(json, game.quests);
        case 10:
            return WriteList(json, game.items);
        case 11:
            return WriteList(json, game.reinForces);
        case 12:
            return WriteList(json, game.nemoLevels);
    }
    throw std::out_of_range("no snapshot step " + std::to_string(step));
}

// reading

using Kind = text::JsonValue::Kind;

// Never returns, so the checks that call it need no else branch.
[[noreturn]] void Broken(const std::string& why) {
    throw SnapshotError(why);
}

void Take(const text::JsonValue& v, std::string_view name, bool& out) {
    if (v.kind != Kind::Bool) Broken(std::string(name) + " is not true or false");
    out = v.boolean;
}

void Take(const text::JsonValue& v, std::string_view name, int& out) {
    // The range is checked before the cast, so the narrowing keeps the value. A G_MaxRank of 0 is
    // refused, as its range starts at 1, while an unlisted count may be 0.
    const IntRange range = RangeOf(name);
    if (v.kind != Kind::Integer || v.integer < range.low || v.integer > range.high)
        Broken(std::string(name) + " is not a whole number from " + std::to_string(range.low) +
               (range.high == INT_MAX ? std::string() : " to " + std::to_string(range.high)));
    out = static_cast<int>(v.integer);
}

void Take(const text::JsonValue& v, std::string_view name, float& out) {
    // A float may be written without a fraction, so an Integer is accepted too. A finite double
    // beyond the float range is refused, because converting it would be undefined.
    const bool number = v.kind == Kind::Integer || v.kind == Kind::Float;
    if (!number || !std::isfinite(v.number) || std::fabs(v.number) > std::numeric_limits<float>::max())
        Broken(std::string(name) + " is not a number a float holds");
    out = static_cast<float>(v.number);
}

void Take(const text::JsonValue& v, std::string_view name, std::string& out) {
    if (v.kind != Kind::String || v.string.size() > kMaxTextBytes)
        Broken(std::string(name) + " is not a text of at most " + std::to_string(kMaxTextBytes) + " bytes");
    out = v.string;
}

void Take(const text::JsonValue& v, std::string_view name, BigInteger& out) {
    // Decimal digits, without sign or leading zeros, so the text reads back as it was written.
    const std::string& digits = v.string;
    // "0" and "120" pass; an empty text, "007", "-5" and "1e3" do not. The length is limited
    // before Parse runs, which bounds the work a long text can cause.
    const bool canonical = v.kind == Kind::String && !digits.empty() && digits.size() <= kMaxBigDigits &&
                           digits.find_first_not_of("0123456789") == std::string::npos &&
                           (digits.size() == 1 || digits[0] != '0');
    if (!canonical) Broken(std::string(name) + " is not a whole number from 0 written in decimal digits");
    out = BigInteger::Parse(digits);
}

// `row` is the record's place in its list, for a row of one.
template <class R>
void ReadRecord(const text::JsonValue& v, R& out, std::size_t row = 0) {
    if (v.kind != Kind::Object) Broken("not an object");
    // The search for an unknown name runs only when the count differs. With an equal count, a
    // foreign member has taken a known one's place, and the lookup below reports that one as
    // missing.
    if (v.members.size() != fields::kFieldCount<R>) {
        for (const text::JsonMember& member : v.members) {
            bool known = false;
            fields::ForEachField<R>([&](const auto& field) { known = known || field.name == member.key; });
            if (!known) Broken("unknown member " + member.key);
        }
    }
    // Writes straight into the given record, so a failure halfway leaves it partly filled; the
    // callers pass a copy or a fresh row.
    fields::VisitMembers(out, [&](const auto& field, auto& held) {
        const text::JsonValue* member = v.Find(field.name);
        if (member == nullptr) Broken("no member " + std::string(field.name));
        Take(*member, field.name, held);
    });
    // Only once all are read, as a bound may compare with a member stored after its own.
    fields::ForEachField<R>([&](const auto& field) {
        if (!fields::BoundHolds(field.bound, out, out.*field.member, row))
            Broken(std::string(field.name) + " is outside the values it may hold");
    });
}

template <class R>
void ReadList(const text::JsonValue& v, std::size_t length, std::vector<R>& out) {
    if (v.kind != Kind::Array) Broken("not a list");
    // A shorter or longer list is refused rather than filled up or cut.
    if (v.items.size() != length)
        Broken("holds " + std::to_string(v.items.size()) + " rows instead of " + std::to_string(length));
    std::vector<R> rows(length);
    for (std::size_t i = 0; i < length; ++i) {
        try {
            ReadRecord(v.items[i], rows[i], i);
        } catch (const SnapshotError& e) {
            // Adds the row's number; ReadSnapshot then puts the snapshot's name in front, so the
            // message leads from name to row to member.
            Broken("row " + std::to_string(i) + ": " + e.what());
        }
    }
    out = std::move(rows);
}

void ReadBoard(const text::JsonValue& v, std::vector<int>& out) {
    if (v.kind != Kind::Array || v.items.size() != kBoardCells) Broken("not a list of 40 cells");
    std::vector<int> cells(kBoardCells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const text::JsonValue& cell = v.items[i];
        // 0 and the top rank itself are both accepted. One bad cell refuses the whole board, as
        // the caller's list is replaced only after the loop.
        if (cell.kind != Kind::Integer || cell.integer < 0 || cell.integer > kTopRank)
            Broken("cell " + std::to_string(i) + " is not a whole number from 0 to " +
                   std::to_string(kTopRank));
        cells[i] = static_cast<int>(cell.integer);
    }
    out = std::move(cells);
}

void ReadStep(const text::JsonValue& v, int step, GameRecords& into) {
    switch (step) {
        case 1:
            return ReadRecord(v, into.setting);
        case 2:
            return ReadRecord(v, into.battle);
        case 3:
            return ReadRecord(v, into.game);
        case 4:
            return ReadRecord(v, into.game2);
        case 5:
            return ReadRecord(v, into.ad);
        case 6:
            return ReadRecord(v, into.nemoCreate);
        case 7:
            return ReadRecord(v, into.waitNemo);
        case 8:
            return ReadBoard(v, into.board);
        case 9:
            // The lengths come from the code's own default lists, so adding a row to one of them
            // makes snapshots of the former length unreadable.
            return ReadList(v, ClsQuestCreate::DefaultList().size(), into.quests);
        case 10:
            return ReadList(v, ClsItemCreate::DefaultList().size(), into.items);
        case 11:
            return ReadList(v, ClsReinForceCteate::DefaultList().size(), into.reinForces);
        case 12:
            return ReadList(v, ClsNemoLevelUpCreate::DefaultList().size(), into.nemoLevels);
    }
    throw std::out_of_range("no snapshot step " + std::to_string(step));
}

}  // namespace

std::string_view SnapshotName(int step) {
    // Steps count from 1. For a step beyond the table at() throws, and step 0 wraps to the largest
    // index and throws as well. The first character of the stored name is left out.
    return save_files::kAll.at(static_cast<std::size_t>(step - 1)).substr(1);
}

GameRecords CaptureGame() {
    // The initializers follow the order in which GameRecords declares its members; the four empty
    // lists are filled below.
    GameRecords game{ClsData::PlaySetting,
                     ClsData::PlayBattleInfo,
                     ClsData::PlayGameInfo,
                     ClsData::PlayGameInfo2,
                     ClsData::PlayAdInfo,
                     ClsData::PlayNemoCreateInfo,
                     ClsData::PlayWaitNemoInfo,
                     ClsData::gridUse,
                     {},
                     {},
                     {},
                     {}};
    // Without its manager a list is taken at its defaults, which also have the length ReadList
    // asks for.
    game.quests =
        ClsQuestCreate::instance ? ClsQuestCreate::instance->LstQuestData : ClsQuestCreate::DefaultList();
    game.items =
        ClsItemCreate::instance ? ClsItemCreate::instance->LstItemData : ClsItemCreate::DefaultList();
    game.reinForces = ClsReinForceCteate::instance ? ClsReinForceCteate::instance->LstReinForceData
                                                   : ClsReinForceCteate::DefaultList();
    game.nemoLevels = ClsNemoLevelUpCreate::instance ? ClsNemoLevelUpCreate::instance->LstNemoLevelUpData
                                                     : ClsNemoLevelUpCreate::DefaultList();
    return game;
}

std::string SnapshotText(const GameRecords& game, int step) {
    text::JsonWriter json;
    WriteStep(json, game, step);
    return json.Text();
}

void ReadSnapshot(std::string_view text, int step, GameRecords& into) {
    try {
        ReadSnapshot(text::ParseJson(text, {kMaxSnapshotBytes, 4}), step, into);
    } catch (const text::JsonError& e) {
        // Parse errors get the snapshot's name here; errors found in the values get it in the
        // overload below.
        throw SnapshotError(std::string(SnapshotName(step)) + ": " + e.what());
    }
}

void ReadSnapshot(const text::JsonValue& value, int step, GameRecords& into) {
    // Reading goes into a copy that replaces the caller's records at the very end, so a snapshot
    // that fails leaves the earlier steps and the local values as they were.
    GameRecords staged = into;
    try {
        ReadStep(value, step, staged);
    } catch (const SnapshotError& e) {
        throw SnapshotError(std::string(SnapshotName(step)) + ": " + e.what());
    }
    into = std::move(staged);
}

std::string ExportText(const GameRecords& game) {
    text::JsonWriter json;
    json.BeginObject();
    for (int step = 1; step <= kSnapshotCount; ++step) {
        // Keyed by the names of the single snapshots, which ReadExport looks up again.
        json.Key(SnapshotName(step));
        WriteStep(json, game, step);
    }
    json.EndObject();
    return json.Text() + "\n";
}

GameRecords ReadExport(std::string_view text) {
    text::JsonValue root;
    try {
        // The size limit is that of one snapshot times 12, as all of them share this text.
        root = text::ParseJson(text, {kMaxSnapshotBytes * kSnapshotCount, 5});
    } catch (const text::JsonError& e) {
        throw SnapshotError(e.what());
    }
    if (root.kind != Kind::Object) throw SnapshotError("not a JSON object of snapshots");
    // Unknown names are refused before missing ones are looked for, so a misspelt name is reported
    // as such.
    for (const text::JsonMember& member : root.members) {
        bool known = false;
        for (int step = 1; step <= kSnapshotCount; ++step) known = known || member.key == SnapshotName(step);
        if (!known) throw SnapshotError("unknown snapshot " + member.key);
    }
    GameRecords game;
    for (int step = 1; step <= kSnapshotCount; ++step) {
        const text::JsonValue* snapshot = root.Find(SnapshotName(step));
        // Unlike a cloud load, an export must hold all twelve: the records start out fresh here,
        // with no local game to fall back on.
        if (snapshot == nullptr) throw SnapshotError("no snapshot " + std::string(SnapshotName(step)));
        ReadSnapshot(*snapshot, step, game);
    }
    return game;
}

}  // namespace cloud
