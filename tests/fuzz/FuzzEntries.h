#pragma once
// One entry per input the game takes from outside. The fuzzers call them with mutated bytes and
// the suite replays every corpus file through them; an entry returns only when the input was
// either accepted or refused cleanly, and asserts what must hold either way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzEntries {

struct Target {
    const char* name;  // also the corpus folder: tests/fuzz/corpus/<name>/
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& Targets();
const Target* Find(const std::string& name);

void SceneLoader(const uint8_t* data, size_t size);
void SaveStore(const uint8_t* data, size_t size);
void CloudSave(const uint8_t* data, size_t size);
void CommandLine(const uint8_t* data, size_t size);

}  // namespace FuzzEntries
