/*
 * Appends JSON text piece by piece to one string, placing the commas itself. Each value goes
 * through Separate, which consults a stack with one flag per open object or array. The caller
 * keeps the structure valid: a Key before each member's value, and an End for each Begin.
 */
#include "platform/text/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include "platform/compat/float_chars.h"

namespace text {

// For {"a":1,"b":2} the object's flag starts false, so key a gets no comma but sets it; the value
// 1 follows a key and is left alone; key b finds the flag set and writes the comma.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!needComma_.empty()) {
        if (needComma_.back()) out_ += ',';
        needComma_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    // Pushed after Separate, which must mark the enclosing level and not the new one.
    needComma_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // Needs an open level, as popping an empty vector is undefined. The parent's flag was already
    // set at the Begin.
    needComma_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    // Set only after String has run, since the key's own Separate call would otherwise use it up
    // and the value would get a comma after the colon.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    out_ += '"';
    for (const char c : value) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative there and be escaped as controls. They are copied unchanged instead.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out_ += buffer;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    Separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Float(double value) {
    // JSON has no NaN or infinity. Null makes its own Separate call, so this must return before
    // the one below.
    if (!std::isfinite(value)) return Null();
    Separate();
    char buffer[32];
    const auto result = compat::ToChars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    return *this;
}

// Kept apart from Float because widening first would print 0.1f as 0.10000000149011612 instead of
// 0.1.
JsonWriter& JsonWriter::Single(float value) {
    if (!std::isfinite(value)) return Null();
    Separate();
    char buffer[32];
    const auto result = compat::ToChars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

}  // namespace text
