#pragma once
// Where in a JSON text the reader gave up: the path of the member or entry it was reading
// ("arena.size", "homes[2].position"), for messages that name the field even when the text could
// not be read to the end (a number too large for a double).
#include <string>
#include <string_view>

// The path of the value being read when the reader refused the text, "" when it refused nothing
// or failed outside any member.
std::string JsonFailurePath(std::string_view text);
