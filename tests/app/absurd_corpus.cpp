/*
 * Builds encoded save files that each depart from a sound base in one way: a member at an extreme
 * value, or a list of unusual length or order. AbsurdCorpus picks the base by file name and passes
 * it to Record, List or Board, which append labelled entries to one shared vector. Some extremes
 * are values the bounds accept, such as 0 for a level, so an entry is not by itself one that must
 * be refused.
 */
#include "app/absurd_corpus.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/field_list.h"
#include "state/saved_records.h"

namespace {

template <class T>
struct Extreme {
    std::string name;
    T value;
};

// In these overloads the argument only selects the set by the member's type; its value is ignored.
std::vector<Extreme<int>> Extremes(int) {
    return {{"-2147483648", INT_MIN}, {"-1", -1}, {"0", 0}, {"2147483647", INT_MAX}};
}
std::vector<Extreme<bool>> Extremes(bool) {
    return {{"false", false}, {"true", true}};
}
// NaN fails both comparisons of a Between bound. The denormal is just above zero, so it is inside
// 0 to 900 but outside 2 to 7.
std::vector<Extreme<float>> Extremes(float) {
    const float inf = std::numeric_limits<float>::infinity();
    return {{"NaN", std::numeric_limits<float>::quiet_NaN()},
            {"inf", inf},
            {"-inf", -inf},
            {"-1", -1.0f},
            {"max", FLT_MAX},
            {"-max", -FLT_MAX},
            {"denormal", std::numeric_limits<float>::denorm_min()}};
}
std::vector<Extreme<BigInteger>> Extremes(const BigInteger&) {
    // A 1 and 999 zeros: exactly the 1000 digits that Amount allows. Times ten it is one digit too
    // long, and times minus ten it fails on its sign too.
    std::string digits(1000, '0');
    digits[0] = '1';
    const BigInteger thousandDigits = BigInteger::Parse(digits);
    return {{"-1", BigInteger(-1)},
            {"1000 digits", thousandDigits},
            {"1001 digits", thousandDigits * 10},
            {"-(1001 digits)", thousandDigits * -10},
            // 256 words of bits, the most the reader takes
            {"2^8192-1", BigInteger((mpz_class(1) << 8192) - 1)}};
}
// Near misses of a yyyyMMddHHmmss stamp: one digit short, right length but letters, right shape
// but month 13. String members declare no bound, so the field list alone accepts them all.
std::vector<Extreme<std::string>> Extremes(const std::string&) {
    return {{"empty", ""},
            {"13 digits", "2026122210000"},
            {"14 letters", "abcdefghijklmn"},
            {"month 13", "20261322100000"},
            {"10000 characters", std::string(10000, '9')}};
}

// One file per extreme of each member of `record`, the other members as they are.
template <class R, class Encode>
void EachMemberExtreme(const R& record, const std::string& where, Encode encode, std::vector<AbsurdFile>& out,
                       std::string_view file) {
    fields::ForEachField<R>([&](const auto& field) {
        for (const auto& extreme : Extremes(record.*field.member)) {
            // A fresh copy each time keeps earlier extremes out of later files. Three int members
            // with four extremes each give 12 files, labelled like "G_CurrFloor=-1".
            R changed = record;
            changed.*field.member = extreme.value;
            out.push_back({where + std::string(field.name) + "=" + extreme.name, file, encode(changed)});
        }
    });
}

template <class R>
void Record(const R& record, std::string_view file, std::vector<AbsurdFile>& out) {
    EachMemberExtreme(
        record, "", [](const R& r) { return save_codec::Encode(r); }, out, file);
}

// The list's rows altered one member at a time (in its first and last rows, and any others named),
// and the list's length and order.
template <class Row>
void List(const std::vector<Row>& defaults, std::string_view file, std::vector<AbsurdFile>& out,
          std::vector<std::size_t> rows = {}) {
    // `defaults` must not be empty, as size() - 1 would wrap. Naming the first or last row in
    // `rows` would produce its files twice.
    rows.push_back(0);
    rows.push_back(defaults.size() - 1);
    for (const std::size_t index : rows) {
        EachMemberExtreme(
            defaults[index], "row " + std::to_string(index) + " ",
            [&](const Row& row) {
                // The altered row goes back into a full copy, so the list keeps its length and its
                // other rows.
                std::vector<Row> list = defaults;
                list[index] = row;
                return save_codec::Encode(list);
            },
            out, file);
    }
    std::vector<Row> longer = defaults;
    longer.push_back(defaults.back());
    std::vector<Row> huge;
    huge.reserve(10000);
    // Repeats the defaults in turn: with six of them, row 6 is row 0 again, so its kind no longer
    // equals its index.
    for (int i = 0; i < 10000; ++i) huge.push_back(defaults[static_cast<std::size_t>(i) % defaults.size()]);
    std::vector<Row> shuffled = defaults;
    // Length and contents stay right and only the order is wrong: six rows in order become kinds
    // 5, 1, 2, 3, 4, 0, which RowIndex rejects at row 0.
    std::swap(shuffled.front(), shuffled.back());
    out.push_back({"empty list", file, save_codec::Encode(std::vector<Row>{})});
    out.push_back(
        {"one row short", file, save_codec::Encode(std::vector<Row>(defaults.begin(), defaults.end() - 1))});
    out.push_back({"one row more", file, save_codec::Encode(longer)});
    out.push_back({"10000 rows", file, save_codec::Encode(huge)});
    out.push_back({"first and last rows swapped", file, save_codec::Encode(shuffled)});
}

void Board(std::vector<AbsurdFile>& out) {
    const auto file = save_files::kNemo;
    std::vector<int> board(40, 0);
    board[0] = 9;
    // The literal 0 selects the int extremes. They go into the last of the 40 cells, where 0
    // leaves the board as it was.
    for (const auto& extreme : Extremes(0)) {
        std::vector<int> changed = board;
        changed[39] = extreme.value;
        out.push_back({"cell 39=" + extreme.name, file, save_codec::Encode(changed)});
    }
    // 39 is one above kTopRankValue, the closest value that is too high.
    for (const int value : {39, 100}) {
        std::vector<int> changed = board;
        changed[5] = value;
        out.push_back({"cell 5=" + std::to_string(value), file, save_codec::Encode(changed)});
    }
    // Sizes on both sides of the 40-cell board, plus far ones. Each cell holds the valid rank
    // value 1, so only the count is unusual.
    for (const std::size_t cells : {0, 1, 39, 41, 10000}) {
        std::vector<int> sized(cells, 1);
        out.push_back({std::to_string(cells) + " cells", file, save_codec::Encode(sized)});
    }
}

}  // namespace

// The checks are independent, and a name that matches none of them gives an empty result. `stamp`
// fills the saved time members of the base records.
std::vector<AbsurdFile> AbsurdCorpus(std::string_view file, const std::string& stamp) {
    std::vector<AbsurdFile> out;
    if (file == save_files::kSetting) Record(records::PlaySettingStru{}, file, out);
    if (file == save_files::kBattleInfo) Record(records::PlayBattleInfoStru{1, 1, 1}, file, out);
    if (file == save_files::kGame) {
        Record(
            records::PlayGameStru{BigInteger(1000000), BigInteger(1000), BigInteger(1000), 0, 0, 0.0f, 0, 9},
            file, out);
    }
    if (file == save_files::kGame2) Record(records::PlayGameStru2{BigInteger(50000)}, file, out);
    if (file == save_files::kAd) Record(records::PlayAdStru{900, 0, 0, 0, 0, 0, 0, stamp}, file, out);
    if (file == save_files::kNemoCreate) Record(records::PlayNemoCreateStru{}, file, out);
    // The record's own defaults would not do as a base: G_WaitTime starts at 0, outside its 2 to 7
    // bound, so nearly every file would break that bound besides its altered member.
    if (file == save_files::kWaitNemo)
        Record(records::PlayWaitNemoStru{20, 20, 7.0f, 7.0f, stamp, 17, 1}, file, out);
    if (file == save_files::kNemo) Board(out);
    if (file == save_files::kQuest) List(ClsQuestCreate::DefaultList(), file, out);
    if (file == save_files::kItem) List(ClsItemCreate::DefaultList(), file, out);
    // the fifth reinforcement sets the wait between free units
    if (file == save_files::kReinForce) List(ClsReinForceCteate::DefaultList(), file, out, {4});
    if (file == save_files::kNemoLevelUp) List(ClsNemoLevelUpCreate::DefaultList(), file, out);
    return out;
}
