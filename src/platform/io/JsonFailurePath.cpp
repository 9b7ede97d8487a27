/*
 * Parses the text with a callback that keeps a stack of the open objects and arrays; when the
 * parser throws, the stack still shows where it stood and is joined into a path.
 */
#include "platform/io/JsonFailurePath.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/CheckedJson.h"
#include "platform/io/JsonDepth.h"

std::string JsonFailurePath(std::string_view text) {
    if (!JsonDepthWithin(text)) return "";
    struct Level {
        bool array;
        std::string key;
        // Counts the elements finished so far, which is also the zero-based index of the one being
        // read: after two complete entries of "homes" a failure gives "homes[2]".
        size_t index;
    };
    std::vector<Level> levels;
    using E = nlohmann::json::parse_event_t;
    auto track = [&](int, E event, nlohmann::json& parsed) {
        switch (event) {
            case E::object_start: levels.push_back({false, "", 0}); break;
            case E::array_start: levels.push_back({true, "", 0}); break;
            case E::key:
                if (!levels.empty() && parsed.is_string()) levels.back().key = parsed.get<std::string>();
                break;
            case E::object_end:
            case E::array_end:
                if (!levels.empty()) levels.pop_back();
                // A container that closes is itself an element of the array around it, so the
                // parent's index moves on just as for a plain value.
                if (!levels.empty() && levels.back().array) ++levels.back().index;
                break;
            case E::value:
                if (!levels.empty() && levels.back().array) ++levels.back().index;
                break;
        }
        return true;
    };
    try {
        [[maybe_unused]] nlohmann::json doc = nlohmann::json::parse(text, track);
        return "";
    } catch (const nlohmann::json::exception&) {
    }
    std::string path;
    for (const Level& l : levels) {
        if (l.array) {
            path = CheckedJson::Entry(path, l.index);
        } else if (!l.key.empty()) {
            path = CheckedJson::Member(path, l.key);
        }
    }
    return path;
}
