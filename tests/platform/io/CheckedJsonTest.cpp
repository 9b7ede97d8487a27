/*
 * Checks the helpers that read numbers out of JSON with a range and that word the messages for bad
 * fields. IntIn and NumberIn report success and write their result only for an accepted value.
 * Member and Entry build the path of a field, Find looks it up, and the ExpectedGot functions
 * combine the path with what was found.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/io/CheckedJson.h"

namespace {

using nlohmann::json;

TEST(CheckedJsonTest, WholeNumbersOutsideTheRangeOrOfAnotherKindAreRefused) {
    struct Case {
        json value;
        int lo, hi;
        bool ok;
        int want;
    };
    // The wide values are picked for what a plain cast to 32 bits would do: 2^32 would turn into 0
    // and INT32_MIN - 1 into INT32_MAX, both within the range.
    const Case cases[] = {
        {json(5), 0, 10, true, 5},
        {json(-3), -5, 0, true, -3},
        {json(11), 0, 10, false, 0},
        {json(-1), 0, 10, false, 0},
        {json(2.5), 0, 10, false, 0},
        {json("5"), 0, 10, false, 0},
        {json(true), 0, 10, false, 0},
        // An unsigned value above the signed range never wraps to a small or negative one.
        {json(std::numeric_limits<uint64_t>::max()), INT32_MIN, INT32_MAX, false, 0},
        {json(uint64_t{1} << 32), INT32_MIN, INT32_MAX, false, 0},
        {json(int64_t{INT32_MIN} - 1), INT32_MIN, INT32_MAX, false, 0},
        {json(INT32_MAX), INT32_MIN, INT32_MAX, true, INT32_MAX},
    };
    for (const Case& c : cases) {
        // Refused cases want 0, the starting value, which shows that out is left untouched.
        int out = 0;
        EXPECT_EQ(CheckedJson::IntIn(c.value, c.lo, c.hi, out), c.ok) << c.value.dump();
        EXPECT_EQ(out, c.want) << c.value.dump();
    }
}

TEST(CheckedJsonTest, NumbersMustBeFiniteAndWithinTheRange) {
    double out = -1;
    EXPECT_TRUE(CheckedJson::NumberIn(json(0.5), 0, 1, out));
    EXPECT_EQ(out, 0.5);
    // The upper bound itself is allowed, and a whole number is accepted as a number.
    EXPECT_TRUE(CheckedJson::NumberIn(json(1), 0, 1, out));
    EXPECT_FALSE(CheckedJson::NumberIn(json(1.0001), 0, 1, out));
    EXPECT_FALSE(CheckedJson::NumberIn(json(1e300), 0, 1e30, out));
    EXPECT_FALSE(CheckedJson::NumberIn(json("0.5"), 0, 1, out));
    EXPECT_FALSE(CheckedJson::NumberIn(json(nullptr), 0, 1, out));
    EXPECT_EQ(out, 1.0);  // a refused value leaves the last good one
}

TEST(CheckedJsonTest, MessagesNameTheFieldWhatWasExpectedAndWhatWasFound) {
    json doc = json::parse(R"({"homes": [{"pos": "x"}], "n": 12})");
    std::string field = CheckedJson::Member(CheckedJson::Entry("homes", 0), "pos");
    EXPECT_EQ(field, "homes[0].pos");
    EXPECT_EQ(CheckedJson::Member("", "homes"), "homes");
    const json* pos = CheckedJson::Find(doc["homes"][0], "pos");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(CheckedJson::Find(doc, "missing"), nullptr);
    // A wrong kind is named by its kind; a null pointer, which Find returns for an absent member,
    // is worded as missing.
    EXPECT_EQ(CheckedJson::ExpectedGotKind(field, "an array of 3 numbers", pos),
              "field \"homes[0].pos\": expected an array of 3 numbers, got a string");
    EXPECT_EQ(CheckedJson::ExpectedGotKind("camera", "an object", nullptr),
              "field \"camera\": expected an object, but it is missing");
    // Here the kind is right but the value is out of range, so the message shows the value itself.
    EXPECT_EQ(CheckedJson::ExpectedGotValue("n", "an integer from 0 to 10", doc["n"]),
              "field \"n\": expected an integer from 0 to 10, got 12");
    // 3 and 3u are stored as different types, signed and unsigned, yet must read alike.
    const std::pair<json, const char*> kinds[] = {
        {json(nullptr), "null"},       {json(true), "a boolean"},
        {json("s"), "a string"},       {json::array(), "an array"},
        {json::object(), "an object"}, {json(3), "an integer"},
        {json(3u), "an integer"},      {json(0.5), "a number with a fraction"},
    };
    for (const auto& [value, kind] : kinds) EXPECT_STREQ(CheckedJson::Kind(value), kind) << value.dump();
}

}  // namespace
