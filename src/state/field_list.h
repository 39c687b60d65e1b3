// One list of a saved record's members, named and in their stored order, that every use walks: the
// save files, the state dump and the cloud snapshots. A record lists its members in a static Fields().
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace fields {

// A member that takes any value of its type. A bound is any type with `bool Holds(const T&) const`
// for the type T of its member; reading a value it does not hold is an error.
struct Unbounded {
    template <class T>
    constexpr bool Holds(const T& /*value*/) const {
        return true;
    }
};

// One member: its stored name, where it sits in the record (which also gives its type), and what
// values it may hold, declared beside it.
template <class Record, class T, class Bound = Unbounded>
struct Field {
    using Type = T;
    std::string_view name;
    T Record::*member;
    Bound bound{};
};

// Spelled out for compilers that do not yet deduce an aggregate's arguments (clang before 17).
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;
template <class Record, class T, class Bound>
Field(std::string_view, T Record::*, Bound) -> Field<Record, T, Bound>;

template <class T>
concept Record = requires {
    T::Fields();
};

// Calls visit(field) for each field of R, in order.
template <Record R, class Visit>
constexpr void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, R::Fields());
}

// Calls visit(field, member) with each member of `record`, in order; the members are const when the
// record is.
template <class R, class Visit>
requires Record<std::remove_const_t<R>>
constexpr void VisitMembers(R& record, Visit&& visit) {
    ForEachField<std::remove_const_t<R>>([&](const auto& field) { visit(field, record.*field.member); });
}

template <Record R>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(R::Fields())>;

template <Record R>
constexpr std::array<std::string_view, kFieldCount<R>> Names() {
    std::array<std::string_view, kFieldCount<R>> names{};
    std::size_t i = 0;
    ForEachField<R>([&](const auto& field) { names[i++] = field.name; });
    return names;
}

// Whether `value`, the member of `record` (row `row` of its list, when it is in one), is inside
// `bound`. A bound that compares with other members takes the record too; one that fixes the order of
// a list's rows, the row as well.
template <class Bound, class R, class T>
constexpr bool BoundHolds(const Bound& bound, const R& record, const T& value, std::size_t row) {
    if constexpr (requires { bound.Holds(record, value, row); }) {
        return bound.Holds(record, value, row);
    } else if constexpr (requires { bound.Holds(record, value); }) {
        return bound.Holds(record, value);
    } else {
        return bound.Holds(value);
    }
}

// A list of rows whose type fixes their number (kRowCount) holds exactly that many.
template <class R>
concept FixedRows = requires {
    R::kRowCount;
};

}  // namespace fields
