/*
 * Feeds raw bytes to four readers of outside input and aborts when a result breaks a promise,
 * whether the input was accepted or refused. Targets lists the entries by name, Find looks one up,
 * and each entry turns its bytes into the form its reader takes: a text, a file or a list of
 * arguments. The entries keep no results between inputs; the save entry clears its scratch folder
 * before and after use.
 */
#include "fuzz/FuzzEntries.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/Data.h"
#include "core/GameDataEditor.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/LaunchOptions.h"
#include "services/SdkTestListeners.h"

namespace fs = std::filesystem;

namespace FuzzEntries {

namespace {

// A broken promise of an entry: abort so that the fuzzer keeps the input (and the suite fails).
void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz entry: %s\n", what);
        std::abort();
    }
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A folder of this process for the save file, made afresh for each input and removed after it.
const fs::path& ScratchFolder() {
    static const fs::path dir = fs::temp_directory_path() / ("haulers-fuzz-" + std::to_string(::getpid()));
    return dir;
}

}  // namespace

const std::vector<Target>& Targets() {
    // Static, so the pointers Find hands out and the corpus tests keep stay valid.
    static const std::vector<Target> targets = {
        {"scene_loader", SceneLoader},
        {"save_store", SaveStore},
        {"cloud_save", CloudSave},
        {"command_line", CommandLine},
    };
    return targets;
}

// Null for an unknown name; the caller has to check before it uses run.
const Target* Find(const std::string& name) {
    for (const Target& t : Targets()) {
        if (name == t.name) return &t;
    }
    return nullptr;
}

void SceneLoader(const uint8_t* data, size_t size) {
    SceneLoadResult r = GameSceneLoader::LoadText(Text(data, size), "fuzz.json");
    // Exactly one of the two must hold: data together with a message fails, and so does neither.
    Require(r.data.has_value() != !r.error.empty(), "a scene is either loaded or refused with a message");
    if (!r.data) {
        Require(r.error.find("fuzz.json") != std::string::npos, "the message names the file");
        return;
    }
    // An accepted scene also has its tuning applied, so values that load but cannot be applied
    // show up here too.
    GameDataEditor record;
    GameSceneLoader::ApplyTuning(*r.data, record);
    Require(r.data->floorSize.x >= 20 && r.data->floorSize.x <= 200, "the floor is of a buildable size");
    Require(r.data->floorSize.y >= 20 && r.data->floorSize.y <= 200, "the floor is of a buildable size");
}

void SaveStore(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);  // refusals are expected here; the suite runs quiet as well
    std::error_code ec;
    // Leftovers of an earlier input would upset the count of files kept aside below.
    fs::remove_all(ScratchFolder(), ec);
    fs::create_directories(ScratchFolder(), ec);
    fs::path file = ScratchFolder() / "prefs.json";
    {
        // The inner block closes the stream, so all bytes are in the file before the store opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FilePrefsStore store(file, Data::Rules());
    // Whatever was read obeys the rules; a damaged file was moved aside, never lost.
    Require(store.GetInt("Coin", 0) >= 0 && store.GetInt("Level", 0) >= 0, "saved counts are never negative");
    // With the file gone after loading, the folder must hold one entry, the copy moved aside; none
    // would mean the player's save was lost.
    bool keptAside = !fs::exists(file);
    if (keptAside) {
        size_t entries = 0;
        for (auto it = fs::directory_iterator(ScratchFolder(), ec); it != fs::directory_iterator(); ++it) ++entries;
        Require(entries == 1, "a damaged save is kept aside as one file");
    }
    // Adding coins saturates and the write reaches the disk.
    store.SetInt("Coin", INT_MAX);
    Require(store.LastWriteOk(), "the save is written");
    // A second store has to read the value from the disk, not from the first one's memory.
    FilePrefsStore again(file, Data::Rules());
    Require(again.GetInt("Coin", 0) == INT_MAX, "the written save reads back");
    fs::remove_all(ScratchFolder(), ec);
}

void CloudSave(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);  // refusals are expected here; the suite runs quiet as well
    Log::StartCapture();
    SdkTestListeners::OnGameArchive(Text(data, size));
    Require(!Log::StopCapture().empty(), "every cloud-save message is logged");
}

void CommandLine(const uint8_t* data, size_t size) {
    // One argument per line.
    std::vector<std::string> args;
    std::string text = Text(data, size);
    size_t start = 0;
    // With <= the end of the text still yields an argument: empty input gives one empty argument,
    // and "a\n" gives "a" and an empty one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    LaunchOptions o;
    std::ostringstream help;
    std::ostringstream error;
    int code = ParseOptions(args, o, help, error).exitCode;
    Require(code == -1 || code == 0 || code == 2, "the parser answers run, help or usage");
    Require((code == 2) == !error.str().empty(), "a refusal, and only a refusal, writes the usage to errors");
    // The ranges are checked only when the game would run; after help or a refusal the options
    // carry no promise.
    if (code == -1) {
        Require(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192, "the window is in range");
        Require(o.at >= 0 && o.at <= 3600, "the screenshot time is in range");
        Require(o.sdkLogin == "ok" || o.sdkLogin == "fail", "the login answer is one of two");
    }
}

}  // namespace FuzzEntries
