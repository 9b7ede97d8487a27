/*
 * Counts bracket depth in one pass over the characters and lets only text within the limit go on
 * to the parser.
 */
#include "platform/io/JsonDepth.h"

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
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
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets stop at zero; a negative depth would let later brackets nest
            // beyond the limit.
            --depth;
        }
    }
    return true;
}

nlohmann::json ParseJsonOrDiscard(std::string_view text) {
    if (!JsonDepthWithin(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}
