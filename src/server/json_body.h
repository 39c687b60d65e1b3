// Request bodies: one JSON object, at most four deep, read member by member with strict types.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

inline constexpr int kMaxJsonDepth = 4;

// Whether the brackets of `text` (outside strings) nest deeper than `limit`. Checked before parsing so
// that a hostile body costs one pass and no allocation.
bool NestsDeeperThan(std::string_view text, int limit);

// Throws Problem 400 request.malformed_json unless `text` is a JSON object within the depth limit.
nlohmann::json ParseObject(std::string_view text);

// The members of one object, refusing any it does not know (request.unknown_field) and any of the
// wrong type or range (request.bad_value).
class Fields {
  public:
    Fields(const nlohmann::json& object, std::initializer_list<std::string_view> known);

    std::string Text(const char* name, std::size_t maxBytes) const;
    std::optional<std::string> OptionalText(const char* name, std::size_t maxBytes) const;
    std::int64_t Whole(const char* name, std::int64_t min, std::int64_t max) const;
    const nlohmann::json& Array(const char* name) const;
    bool Has(const char* name) const { return object_.contains(name); }

  private:
    const nlohmann::json& Member(const char* name) const;
    const nlohmann::json& object_;
};

// A JSON whole number in [min, max], else nullopt (a string, a fraction, 1e3 or out of range).
std::optional<std::int64_t> WholeNumber(const nlohmann::json& value, std::int64_t min, std::int64_t max);

}  // namespace server
