#include "platform/prefs/Prefs.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/io/CheckedJson.h"
#include "platform/io/JsonDepth.h"
#include "platform/io/RegularFile.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {
// The five saved values fit in a few hundred bytes; anything far larger is not our file.
constexpr size_t MaxSaveFileBytes = 1u << 20;
}  // namespace

bool MemoryPrefsStore::HasKey(const std::string& key) const { return _ints.count(key) || _bools.count(key); }

int MemoryPrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = _ints.find(key);
    return it == _ints.end() ? fallback : it->second;
}

void MemoryPrefsStore::SetInt(const std::string& key, int value) {
    _bools.erase(key);
    _ints[key] = value;
}

bool MemoryPrefsStore::GetBool(const std::string& key, bool fallback) const {
    auto it = _bools.find(key);
    return it == _bools.end() ? fallback : it->second;
}

void MemoryPrefsStore::SetBool(const std::string& key, bool value) {
    _ints.erase(key);
    _bools[key] = value;
}

namespace {
FilePrefsStore::BeforeRenameHook g_beforeRename = nullptr;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof(buf), "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Why the document cannot be our store, or "" when it can.
std::string Problem(const nlohmann::json& doc, const std::vector<PrefsRule>& rules) {
    if (!doc.is_object()) return "expected a JSON object";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        int n = 0;
        bool isInt = CheckedJson::IntIn(v, INT32_MIN, INT32_MAX, n);
        for (const PrefsRule& r : rules) {
            if (it.key() != r.key) continue;
            if (r.isBool && !v.is_boolean()) return CheckedJson::ExpectedGotValue(it.key(), "true or false", v);
            if (!r.isBool && !CheckedJson::IntIn(v, r.lo, r.hi, n)) {
                return CheckedJson::ExpectedGotValue(
                    it.key(), "an integer from " + std::to_string(r.lo) + " to " + std::to_string(r.hi), v);
            }
        }
        if (!isInt && !v.is_boolean()) {
            return CheckedJson::Expected(it.key(), "an integer from " + std::to_string(INT32_MIN) + " to " +
                                                       std::to_string(INT32_MAX) + " or true/false");
        }
    }
    return "";
}

// Every process writes through its own temporary file, so that two never interleave in one.
fs::path TempFileFor(const fs::path& file) {
    static unsigned counter = 0;
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(static_cast<long long>(::getpid())) + "-" + std::to_string(++counter);
    return temp;
}
}  // namespace

void FilePrefsStore::SetBeforeRenameHook(BeforeRenameHook hook) { g_beforeRename = hook; }

FilePrefsStore::FilePrefsStore(fs::path file, std::vector<PrefsRule> rules)
    : _file(std::move(file)), _rules(std::move(rules)) {
    Load();
}

void FilePrefsStore::Load() {
    std::error_code ec;
    // A link counts by what it points to; a dangling one is no save at all.
    if (!fs::exists(_file, ec)) return;
    std::string problem;
    std::string text;
    if (ReadRegularFile(_file, MaxSaveFileBytes, text, problem)) {
        nlohmann::json doc = ParseJsonOrDiscard(text);
        problem = doc.is_discarded() ? "not valid JSON" : Problem(doc, _rules);
        if (problem.empty()) {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                if (it.value().is_boolean()) {
                    _bools[it.key()] = it.value().get<bool>();
                } else {
                    _ints[it.key()] = it.value().get<int>();
                }
            }
            return;
        }
    }
    if (!problem.empty()) {
        // A name no earlier damaged copy holds, so that none of them is ever replaced.
        fs::path aside = _file;
        aside += ".damaged-" + Timestamp();
        for (int n = 1; fs::exists(aside, ec); ++n) {
            aside = _file;
            aside += ".damaged-" + Timestamp() + "-" + std::to_string(n);
        }
        fs::rename(_file, aside, ec);
        Log::Error("save file " + _file.string() + " is damaged (" + problem + "); kept as " + aside.string() +
                   (ec ? " (could not be renamed: " + ec.message() + ")" : "") + "; starting from defaults");
        if (ec) _damagedInPlace = true;
    }
}

void FilePrefsStore::SetInt(const std::string& key, int value) {
    MemoryPrefsStore::SetInt(key, value);
    Save();
}

void FilePrefsStore::SetBool(const std::string& key, bool value) {
    MemoryPrefsStore::SetBool(key, value);
    Save();
}

void FilePrefsStore::Save() {
    // A damaged file that could not be moved aside is never overwritten.
    std::error_code ec;
    if (_damagedInPlace && fs::exists(_file, ec)) {
        Log::Error("save file " + _file.string() + " was not written: the damaged file is still in the way");
        return;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : _ints) doc[k] = v;
    for (auto& [k, v] : _bools) doc[k] = v;
    std::string text = doc.dump(2) + "\n";
    fs::path temp = TempFileFor(_file);
    fs::create_directories(_file.parent_path(), ec);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        const char* p = text.data();
        size_t left = text.size();
        while (ok && left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n <= 0) {
                ok = false;
            } else {
                p += n;
                left -= static_cast<size_t>(n);
            }
        }
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    if (ok && g_beforeRename && !g_beforeRename(temp)) {
        _lastWriteOk = false;
        return;
    }
    if (ok) {
        fs::rename(temp, _file, ec);
        ok = !ec;
    }
    if (!ok) {
        Log::Error("save file " + _file.string() + " could not be written; the previous save is kept");
        fs::remove(temp, ec);
    }
    _lastWriteOk = ok;
    if (ok) SaveFlush::NoteWrite();
}

namespace {
std::shared_ptr<PrefsStore>& Current() {
    static std::shared_ptr<PrefsStore> s = std::make_shared<MemoryPrefsStore>();
    return s;
}
}  // namespace

void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) { Current() = std::move(store); }
PrefsStore& PlayerPrefs::Store() { return *Current(); }

fs::path DataDirectory(const std::string& override) {
    fs::path dir;
    if (!override.empty()) {
        dir = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "haulers";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "haulers";
    } else {
        dir = fs::current_path() / "haulers-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}
