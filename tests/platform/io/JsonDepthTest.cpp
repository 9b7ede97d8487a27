#include <gtest/gtest.h>

#include <string>

#include "platform/io/JsonDepth.h"

// The limit is the deepest nesting allowed: exactly that deep is read, one more is refused;
// brackets inside strings are text, not nesting.
TEST(JsonDepth, TheLimitItselfIsAllowedAndOneMoreIsNot) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonDepthWithin(nested(MaxJsonDepth)));
    EXPECT_FALSE(JsonDepthWithin(nested(MaxJsonDepth + 1)));
    EXPECT_FALSE(ParseJsonOrDiscard(nested(MaxJsonDepth)).is_discarded());
    EXPECT_TRUE(ParseJsonOrDiscard(nested(MaxJsonDepth + 1)).is_discarded());
    EXPECT_TRUE(JsonDepthWithin("[\"" + std::string(100, '[') + "\"]", 1));
}
