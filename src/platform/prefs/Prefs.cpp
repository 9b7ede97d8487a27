/*
 * Keeps integer and boolean preferences in memory and, in the file store, mirrors them to one JSON
 * file. Loading checks the whole document before taking any value, and sets a damaged file aside
 * instead of overwriting it. Each change, or each outermost batch that held one, rewrites the file
 * through a temporary copy that is renamed over the old save. A file that could not be read or
 * moved away blocks saving, while the values in memory go on working. PlayerPrefs hands out
 * whichever store is current.
 */
#include "platform/prefs/Prefs.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // A key lives in one map at a time. Were the old boolean left behind, Save would write both
    // under the same name and the boolean, written last, would win.
    _bools.erase(key);
    _ints[key] = value;
}

bool MemoryPrefsStore::GetBool(const std::string& key, bool fallback) const {
    // A key last set as an integer is not converted: it gives the fallback here.
    auto it = _bools.find(key);
    return it == _bools.end() ? fallback : it->second;
}

void MemoryPrefsStore::SetBool(const std::string& key, bool value) {
    _ints.erase(key);
    _bools[key] = value;
}

namespace {
// Called by Save once the temporary file is complete; returning false ends the save there, with
// the temporary file still on disk and the old save untouched.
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
        // A key with a rule must match its type and range: with limits 0 and 10, a value of 11
        // condemns the whole document, not just that key.
        for (const PrefsRule& r : rules) {
            if (it.key() != r.key) continue;
            if (r.isBool && !v.is_boolean()) return CheckedJson::ExpectedGotValue(it.key(), "true or false", v);
            if (!r.isBool && !CheckedJson::IntIn(v, r.lo, r.hi, n)) {
                return CheckedJson::ExpectedGotValue(
                    it.key(), "an integer from " + std::to_string(r.lo) + " to " + std::to_string(r.hi), v);
            }
        }
        // A key without a rule is accepted if it is a boolean or fits in 32 bits, so Load keeps it
        // and the next Save writes it back.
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
    // The process id keeps processes apart and the counter keeps one process's writes apart, as in
    // ".tmp-1234-1" and then ".tmp-1234-2".
    temp += ".tmp-" + std::to_string(static_cast<long long>(::getpid())) + "-" + std::to_string(++counter);
    return temp;
}
}  // namespace

void FilePrefsStore::SetBeforeRenameHook(BeforeRenameHook hook) { g_beforeRename = hook; }

FilePrefsStore::FilePrefsStore(fs::path file, std::vector<PrefsRule> rules)
    : _file(std::move(file)), _rules(std::move(rules)) {
    SweepStaleTempFiles(_file);
    Load();
}

void FilePrefsStore::Load() {
    std::error_code ec;
    // A link counts by what it points to; a dangling one is no save at all. A folder we may not
    // look into may well hold one.
    fs::file_status status = fs::status(_file, ec);
    // A missing file is the normal first start, but any other error leaves open whether a save
    // exists, so _unreadable is set and Save will refuse to write.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        _unreadable = "save file " + _file.string() + " cannot be read (" + ec.message() + "); it is left as it is";
        return;
    }
    if (!fs::exists(status)) return;
    std::string problem;
    std::string text;
    int systemError = 0;
    if (!ReadRegularFile(_file, MaxSaveFileBytes, text, problem, &systemError)) {
        // A system error says nothing about the content, so the file stays where it is. Without
        // one, the file itself is at fault and is put aside.
        if (systemError != 0) {
            // Not the file's fault: it is left alone for the player to put right.
            _unreadable = "save file " + _file.string() + " " + problem + "; it is left as it is";
            return;
        }
        PutAside(problem);
        return;
    }
    nlohmann::json doc = ParseJsonOrDiscard(text);
    problem = doc.is_discarded() ? "not valid JSON" : Problem(doc, _rules);
    if (!problem.empty()) {
        PutAside(problem);
        return;
    }
    // The maps are filled directly because SetInt and SetBool would each start a save of a
    // half-loaded store. Problem has already bounded every integer, so the conversion to int
    // cannot overflow.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.value().is_boolean()) {
            _bools[it.key()] = it.value().get<bool>();
        } else {
            _ints[it.key()] = it.value().get<int>();
        }
    }
}

void FilePrefsStore::PutAside(const std::string& problem) {
    // A name no earlier damaged copy holds, so that none of them is ever replaced.
    std::error_code ec;
    fs::path aside = DamagedCopyName(_file, Timestamp());
    fs::rename(_file, aside, ec);
    Log::Error("save file " + _file.string() + " is damaged (" + problem + "); kept as " + aside.string() +
               (ec ? " (could not be renamed: " + ec.message() + ")" : "") + "; starting from defaults");
    // The damaged file still has the save's name, so the flag makes Save hold back for as long as
    // a file is there. Old copies are pruned only after a successful rename, when one has been
    // added.
    if (ec) {
        _damagedInPlace = true;
        return;
    }
    PruneDamagedCopies(_file, MaxDamagedCopies);
}

void FilePrefsStore::SetInt(const std::string& key, int value) {
    // Memory changes first, so the new value is readable even if the write fails.
    MemoryPrefsStore::SetInt(key, value);
    Written();
}

void FilePrefsStore::SetBool(const std::string& key, bool value) {
    MemoryPrefsStore::SetBool(key, value);
    Written();
}

void FilePrefsStore::Written() {
    if (_batchDepth > 0) {
        _batchHeld = true;
        return;
    }
    Save();
}

void FilePrefsStore::EndBatch() {
    // An unmatched call does nothing. With two batches open, the first call lowers the depth to 1
    // and returns; the second reaches 0 and saves once, if a change was held.
    if (_batchDepth == 0 || --_batchDepth > 0 || !_batchHeld) return;
    _batchHeld = false;
    Save();
}

namespace {
// Writes the whole text to a new file; "" or the system's reason.
std::string WriteNewFile(const fs::path& temp, const std::string& text) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string cause;
    const char* p = text.data();
    size_t left = text.size();
    while (cause.empty() && left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A signal interrupted the call before any byte was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            cause = std::strerror(errno);
        } else if (n == 0) {
            // A write of zero bytes sets no errno and would loop forever, so it is reported as a
            // full disk.
            cause = std::strerror(ENOSPC);
        } else {
            // A write may take only part of the text: of 100 bytes with 60 taken, the next round
            // sends the last 40.
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the save's
    // name on an empty or partial file.
    if (cause.empty() && ::fsync(fd) != 0) cause = std::strerror(errno);
    // The descriptor is closed after a failure too, but the first reason is the one kept.
    if (::close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
    return cause;
}
}  // namespace

void FilePrefsStore::Save() {
    // A damaged file that could not be moved aside, or one we could not read, is never overwritten.
    std::error_code ec;
    // The damaged file is looked for again at each save, so writing resumes once it has been moved
    // away. An unreadable file blocks the save whatever has become of it since.
    if ((_damagedInPlace && fs::exists(_file, ec)) || !_unreadable.empty()) {
        _lastWriteOk = false;
        _lastWriteError = "save file " + _file.string() + " was not written: the file in its place was never read";
        if (_loggedCause != _lastWriteError) Log::Error(_lastWriteError);
        _loggedCause = _lastWriteError;
        return;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : _ints) doc[k] = v;
    for (auto& [k, v] : _bools) doc[k] = v;
    std::string text = doc.dump(2) + "\n";
    fs::path temp = TempFileFor(_file);
    // A failure here is not checked, since opening the temporary file then fails and supplies the
    // reason.
    fs::create_directories(_file.parent_path(), ec);
    std::string cause = WriteNewFile(temp, text);
    if (cause.empty() && g_beforeRename && !g_beforeRename(temp)) {
        _lastWriteOk = false;
        _lastWriteError = "save file " + _file.string() + " was not written: stopped before the rename";
        return;
    }
    if (cause.empty()) {
        // The temporary file sits in the save's own folder, so the rename replaces the old save in
        // one step and a reader finds either the old text or the new.
        fs::rename(temp, _file, ec);
        if (ec) cause = ec.message();
    }
    _lastWriteOk = cause.empty();
    if (!_lastWriteOk) {
        // This reuses ec, which is fine because the rename's message was already copied into
        // cause.
        fs::remove(temp, ec);
        _lastWriteError = "save file " + _file.string() + " could not be written (" + cause + ")";
        // A full disk fails every write the same way: the reason is said once, not once a write.
        if (cause != _loggedCause) Log::Error(_lastWriteError + "; the previous save is kept");
        _loggedCause = cause;
        return;
    }
    _lastWriteError.clear();
    // Forgetting the cause lets the same failure be logged again if it returns after a good save.
    _loggedCause.clear();
    SaveFlush::NoteWrite();
}

namespace {
std::shared_ptr<PrefsStore>& Current() {
    // Built on first use, so preferences work in memory before Use is called.
    static std::shared_ptr<PrefsStore> s = std::make_shared<MemoryPrefsStore>();
    return s;
}
}  // namespace

// The store must not be null, as Store dereferences it unchecked. A reference taken from Store
// earlier may dangle once the old store is replaced.
void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) { Current() = std::move(store); }
PrefsStore& PlayerPrefs::Store() { return *Current(); }

fs::path DataDirectory(const std::string& override) {
    fs::path dir;
    // An override is used as given, while the other choices get a subfolder. An empty variable
    // counts as unset: with XDG_DATA_HOME empty, HOME decides, and without either the current
    // directory does.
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
    // The path is returned even if the folder could not be created.
    fs::create_directories(dir, ec);
    return dir;
}
