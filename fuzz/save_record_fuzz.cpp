// Arbitrary bytes as each saved record and list in turn: whatever a read accepts is inside the bounds
// of its field list (else the read would have refused it), and writes and reads back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "persistence/save_codec.h"
#include "state/field_list.h"

namespace {

template <class R>
bool InBounds(const R& record, std::size_t row = 0) {
    bool inside = true;
    fields::ForEachField<R>([&](const auto& field) {
        inside = inside && fields::BoundHolds(field.bound, record, record.*field.member, row);
    });
    return inside;
}

template <class R>
bool InBounds(const std::vector<R>& rows) {
    if constexpr (fields::FixedRows<R>) {
        if (rows.size() != R::kRowCount) return false;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!InBounds(rows[i], i)) return false;
    return true;
}

bool InBounds(const save_codec::Board& /*board*/) {
    return true;  // its read judges the board
}

template <class T>
void Try(std::span<const std::uint8_t> bytes) {
    T value{};
    try {
        value = save_codec::Decode<T>(bytes);
    } catch (const nrbf::FormatError&) {
        return;
    }
    if (!InBounds(value)) {
        std::fputs("a read accepted a value outside its bounds\n", stderr);
        std::abort();
    }
    const std::vector<std::uint8_t> written = save_codec::Encode(value);
    if (save_codec::Encode(save_codec::Decode<T>(written)) != written) {
        std::fputs("a written record reads back differently\n", stderr);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Try<records::PlaySettingStru>(bytes);
    Try<records::PlayBattleInfoStru>(bytes);
    Try<records::PlayGameStru>(bytes);
    Try<records::PlayGameStru2>(bytes);
    Try<records::PlayAdStru>(bytes);
    Try<records::PlayNemoCreateStru>(bytes);
    Try<records::PlayWaitNemoStru>(bytes);
    Try<save_codec::Board>(bytes);
    Try<save_codec::QuestList>(bytes);
    Try<save_codec::ItemList>(bytes);
    Try<save_codec::ReinForceList>(bytes);
    Try<save_codec::NemoLevelList>(bytes);
    return 0;
}
