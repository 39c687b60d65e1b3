// Every field of a saved record or list as one line of text, so that a mismatch shows which field.
#pragma once

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "platform/numeric/big_integer.h"
#include "state/field_list.h"

namespace record_text {

namespace detail {
// Hexfloat shows the exact value, so two floats that differ in their last bit give different
// texts. The stream is set back afterwards, because the same one goes on to the next field.
inline void Put(std::ostringstream& out, float value) {
    out << std::hexfloat << value << std::defaultfloat;
}
// The quotes keep an empty string or a trailing space visible.
inline void Put(std::ostringstream& out, const std::string& value) {
    out << '"' << value << '"';
}
// Takes every type but float and std::string, whose plain overloads win on an exact match; the
// type needs an operator<<.
template <class T>
void Put(std::ostringstream& out, const T& value) {
    out << value;
}

template <fields::Record R>
void Fields(std::ostringstream& out, const R& record) {
    fields::VisitMembers(record, [&](const auto& field, const auto& value) {
        out << field.name << '=';
        Put(out, value);
        out << ' ';
    });
}
}  // namespace detail

template <fields::Record R>
std::string Text(const R& record) {
    std::ostringstream out;
    detail::Fields(out, record);
    return out.str();
}

template <class T>
std::string Text(const std::vector<T>& list) {
    std::ostringstream out;
    for (const T& entry : list) {
        // Lists of records print their fields, and plain lists such as the board only their
        // values: {3, 3} becomes "3 3 ".
        if constexpr (fields::Record<T>) {
            detail::Fields(out, entry);
        } else {
            out << entry << ' ';
        }
    }
    return out.str();
}

}  // namespace record_text
