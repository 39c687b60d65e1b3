/*
 * Turns a request body into checked values and reports bad input by throwing. ParseObject measures
 * the nesting, parses, and insists on an object; Fields then refuses unknown members once, in its
 * constructor. Its readers fetch required members through Member, so a missing one fails alike
 * everywhere. WholeNumber also serves callers that want nullopt instead of an exception.
 */
#include "server/json_body.h"

#include "server/problem.h"

namespace server {

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is used up here, so an escaped quote does not end
            // the string, while a quote after two backslashes does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // {"a":[[[1]]]} reaches depth 4 and passes a limit of 4; one more opening bracket ends
            // the scan at once.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take the depth below zero; in ParseObject the parser then
            // refuses such text.
            --depth;
        }
    }
    return false;
}

nlohmann::json ParseObject(std::string_view text) {
    if (NestsDeeperThan(text, kMaxJsonDepth))
        throw Problem(400, "request.malformed_json", "the body nests deeper than 4");
    // With exceptions turned off, bad text yields a discarded value, which becomes the 400 below.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) throw Problem(400, "request.malformed_json", "the body is not JSON");
    if (!value.is_object()) throw Problem(400, "request.malformed_json", "the body is not a JSON object");
    return value;
}

std::optional<std::int64_t> WholeNumber(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // The parser stores non-negative integers as unsigned. min is compared only when positive,
        // because a cast would turn -1 into 2^64-1.
        if (number > static_cast<std::uint64_t>(max) || (min > 0 && number < static_cast<std::uint64_t>(min)))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) return std::nullopt;
    return number;
}

// Only a reference to the object is kept, so it must outlive this Fields and whatever Array
// returns.
Fields::Fields(const nlohmann::json& object, std::initializer_list<std::string_view> known)
    : object_(object) {
    for (const auto& [key, value] : object.items()) {
        bool listed = false;
        for (const std::string_view name : known) listed = listed || key == name;
        if (!listed)
            throw Problem(400, "request.unknown_field", "unknown member '" + key.substr(0, 64) + "'");
    }
}

const nlohmann::json& Fields::Member(const char* name) const {
    const auto found = object_.find(name);
    if (found == object_.end()) throw BadValue(std::string("missing member '") + name + "'");
    return *found;
}

std::string Fields::Text(const char* name, std::size_t maxBytes) const {
    const nlohmann::json& value = Member(name);
    if (!value.is_string()) throw BadValue(std::string("'") + name + "' must be text");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes) throw BadValue(std::string("'") + name + "' is too long");
    return text;
}

std::optional<std::string> Fields::OptionalText(const char* name, std::size_t maxBytes) const {
    // An absent member gives nullopt, but one that is null counts as present and Text refuses it.
    if (!object_.contains(name)) return std::nullopt;
    return Text(name, maxBytes);
}

std::int64_t Fields::Whole(const char* name, std::int64_t min, std::int64_t max) const {
    const auto number = WholeNumber(Member(name), min, max);
    if (!number)
        throw BadValue(std::string("'") + name + "' must be a whole number from " + std::to_string(min) +
                       " to " + std::to_string(max));
    return *number;
}

const nlohmann::json& Fields::Array(const char* name) const {
    const nlohmann::json& value = Member(name);
    if (!value.is_array()) throw BadValue(std::string("'") + name + "' must be a list");
    return value;
}

}  // namespace server
