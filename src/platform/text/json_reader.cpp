/*
 * ParseJson runs the nlohmann SAX parser, whose callbacks make TreeBuilder assemble the tree. Open
 * containers wait on a stack; Put stores each finished value in the innermost one, or as the
 * result when none is open. A callback that returns false stops the parser, and ParseJson throws
 * the recorded reason as a JsonError.
 */
#include "platform/text/json_reader.h"

#include <nlohmann/json.hpp>
#include <set>

namespace text {
namespace {

// Builds the tree while the parser reads; the first broken rule stops it with its reason.
class TreeBuilder {
  public:
    explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(JsonValue{}); }
    bool boolean(bool value) {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = value;
        return Put(std::move(v));
    }
    bool number_integer(std::int64_t value) {
        JsonValue v;
        v.kind = JsonValue::Kind::Integer;
        v.integer = value;
        v.number = static_cast<double>(value);
        return Put(std::move(v));
    }
    bool number_unsigned(std::uint64_t value) {
        // The parser reports whole numbers without a minus sign here; 9223372036854775807 is the
        // largest that fits the signed field.
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return Stop("a whole number past 64 bits");
        return number_integer(static_cast<std::int64_t>(value));
    }
    bool number_float(double value, const std::string& written) {
        // The parser falls back to a float when a whole number does not fit 64 bits; the missing
        // point and exponent reveal it. 20000000000000000000 is refused, while 1e3 stays a Float.
        if (written.find_first_of(".eE") == std::string::npos) return Stop("a whole number past 64 bits");
        JsonValue v;
        v.kind = JsonValue::Kind::Float;
        v.number = value;
        return Put(std::move(v));
    }
    bool string(std::string& value) {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.string = std::move(value);
        return Put(std::move(v));
    }
    bool binary(std::vector<std::uint8_t>&) { return Stop("binary data"); }
    bool start_object(std::size_t) { return Open(JsonValue::Kind::Object); }
    bool key(std::string& name) {
        // Names are compared within the innermost object only, so {"a":{"a":1}} is accepted.
        if (!keys_.back().insert(name).second) return Stop("the key \"" + name + "\" appears twice");
        pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        return Stop(std::string("not valid JSON: ") + e.what());
    }

    const std::string& Error() const { return error_; }
    JsonValue& Result() { return result_; }

  private:
    bool Stop(std::string reason) {
        // Keeps the first reason if another follows.
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }
    bool Put(JsonValue value) {
        if (open_.empty()) {
            result_ = std::move(value);
        } else if (open_.back().kind == JsonValue::Kind::Array) {
            open_.back().items.push_back(std::move(value));
        } else {
            open_.back().members.push_back({std::move(pendingKey_), std::move(value)});
        }
        return true;
    }
    bool Open(JsonValue::Kind kind) {
        // Tested before the push: with a limit of 8, the ninth nested container is refused.
        // Scalars do not count toward the depth.
        if (static_cast<int>(open_.size()) >= maxDepth_)
            return Stop("nested deeper than " + std::to_string(maxDepth_));
        JsonValue v;
        v.kind = kind;
        open_.push_back(std::move(v));
        // Arrays get a set too, though they have no keys, so that the stacks grow and shrink
        // together and Close need not look at the kind.
        keys_.emplace_back();
        // Parks this container's own key, since keys inside it overwrite pendingKey_. In
        // {"a":{"b":1}}, "a" waits here while "b" is used.
        openKeys_.push_back(std::move(pendingKey_));
        return true;
    }
    bool Close() {
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        // Restored before Put, which by now sees the parent on top of the stack and files the
        // container under this key.
        pendingKey_ = std::move(openKeys_.back());
        openKeys_.pop_back();
        return Put(std::move(done));
    }

    const int maxDepth_;
    JsonValue result_;
    std::vector<JsonValue> open_;
    std::vector<std::set<std::string>> keys_;
    std::vector<std::string> openKeys_;  // the key each open container will be stored under
    std::string pendingKey_;
    std::string error_;
};

}  // namespace

// Searches in order; the pointer leads into `members`, so it lasts only while they stay unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

JsonValue ParseJson(std::string_view text, const JsonLimits& limits) {
    // Checked before parsing, so an oversized text costs no tree.
    if (text.size() > limits.maxBytes)
        throw JsonError("longer than " + std::to_string(limits.maxBytes) + " bytes");
    TreeBuilder builder(limits.maxDepth);
    const bool ok = nlohmann::json::sax_parse(text, &builder);
    if (!ok || !builder.Error().empty())
        throw JsonError(builder.Error().empty() ? "not valid JSON" : builder.Error());
    return std::move(builder.Result());
}

}  // namespace text
