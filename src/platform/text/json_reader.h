// Reads JSON text from outside the game into a plain tree, strictly and within bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace text {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;  // Integer: a whole number without fraction or exponent
    double number = 0;         // Float, and Integer as a double
    std::string string;
    std::vector<JsonValue> items;     // Array
    std::vector<JsonMember> members;  // Object, in their order

    // The member named so, or nullptr.
    const JsonValue* Find(std::string_view key) const;
};

// Not a std::pair: clang cannot instantiate std::pair<std::string, JsonValue> from inside
// JsonValue's own implicit members.
struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonLimits {
    std::size_t maxBytes = std::size_t{1024} * 1024;
    int maxDepth = 8;
};

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Valid UTF-8 JSON holding one value, within the limits, with no key twice in an object; a whole
// number past 64 bits is refused. Throws JsonError with the reason.
JsonValue ParseJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace text
