// Builds one line of JSON text, for state dumps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Float(double value);
    JsonWriter& Single(float value);  // shortest text that reads back as the same float
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // Shorthands for a keyed member.
    template <class T>
    JsonWriter& Member(std::string_view key, const T& value) {
        Key(key);
        return Value(value);
    }

    const std::string& Text() const { return out_; }

  private:
    JsonWriter& Value(bool v) { return Bool(v); }
    JsonWriter& Value(int v) { return Int(v); }
    JsonWriter& Value(std::int64_t v) { return Int(v); }
    JsonWriter& Value(float v) { return Single(v); }
    JsonWriter& Value(double v) { return Float(v); }
    JsonWriter& Value(const std::string& v) { return String(v); }
    JsonWriter& Value(const char* v) { return String(v); }
    void Separate();

    std::string out_;
    std::vector<bool> needComma_;
    bool afterKey_ = false;
};

}  // namespace text
