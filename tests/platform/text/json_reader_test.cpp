/*
 * Parses small documents and inspects the resulting tree of JsonValue nodes, where kind tells
 * which other field holds the value. The second test feeds documents that must be refused with a
 * JsonError.
 */
#include "platform/text/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using text::JsonValue;

TEST(JsonReader, ReadsEveryKindAndKeepsMemberOrder) {
    const JsonValue v =
        text::ParseJson(R"({"z":[1,-2.5,"가"],"a":{"t":true,"n":null},"big":9223372036854775807})");
    ASSERT_EQ(v.kind, JsonValue::Kind::Object);
    // ASSERT stops the test here, since the indexing below would be undefined on a shorter list.
    ASSERT_EQ(v.members.size(), 3u);
    EXPECT_EQ(v.members[0].key, "z");
    EXPECT_EQ(v.members[1].key, "a");
    const JsonValue& list = *v.Find("z");
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, JsonValue::Kind::Integer);
    EXPECT_EQ(list.items[0].integer, 1);
    EXPECT_EQ(list.items[1].kind, JsonValue::Kind::Float);
    EXPECT_EQ(list.items[1].number, -2.5);
    EXPECT_EQ(list.items[2].string, "가");
    EXPECT_TRUE(v.Find("a")->Find("t")->boolean);
    EXPECT_EQ(v.Find("a")->Find("n")->kind, JsonValue::Kind::Null);
    EXPECT_EQ(v.Find("big")->integer, INT64_MAX);
    EXPECT_EQ(v.Find("missing"), nullptr);
}

TEST(JsonReader, RefusesWhatBreaksARule) {
    // The nesting row opens four arrays against a limit of 3. The length row is 101 bytes against
    // 50 and would otherwise be valid. In the duplicate row, the key inside b belongs to another
    // object; the clash is between the two outer ones.
    const struct {
        const char* name;
        std::string text;
        text::JsonLimits limits;
    } rows[] = {
        {"a key twice", R"({"a":1,"b":{"a":2},"a":3})", {}},
        {"nested too deep", "[[[[1]]]]", {1024, 3}},
        {"too long", std::string(100, ' ') + "1", {50, 8}},
        {"invalid UTF-8 in a text", "\"\xc3\x28\"", {}},
        {"a lone surrogate escape", R"("\ud800")", {}},
        {"trailing text", "{} {}", {}},
        {"a number past 64 bits", "18446744073709551616", {}},
        {"an unsigned past the signed range", "9223372036854775808", {}},
        {"empty", "", {}},
        {"a comment", "// x\n1", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(text::ParseJson(row.text, row.limits), text::JsonError);
    }
}

}  // namespace
