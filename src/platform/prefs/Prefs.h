#pragma once
// The persistent key-value store: ints and bools by key. The file store keeps them in one JSON
// file and persists every write at once and atomically.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;

    // Between these two the writes are held and then persisted together (see PrefsBatch).
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// The values one event saves reach the disk in one write: a crash between two of them can never
// leave one saved without the other. Batches nest; the outermost one writes.
class PrefsBatch {
public:
    explicit PrefsBatch(PrefsStore& store) : _store(store) { _store.BeginBatch(); }
    ~PrefsBatch() { _store.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore& _store;
};

// Kept in memory only (tests).
class MemoryPrefsStore : public PrefsStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback) const override;
    void SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool fallback) const override;
    void SetBool(const std::string& key, bool value) override;
    void Clear() {
        _ints.clear();
        _bools.clear();
    }

protected:
    std::map<std::string, int> _ints;
    std::map<std::string, bool> _bools;
};

// What one key of the save file must hold: true/false, or an integer from lo to hi.
struct PrefsRule {
    const char* key;
    bool isBool;
    int lo;
    int hi;
};

// One JSON object in a file: {"Coin": 12, "Fx": true, ...}. No file is a fresh installation.
// A damaged file (not a regular file, not JSON, not an object, a value neither int nor bool, or a
// value its rule refuses) is renamed aside as "<name>.damaged-<timestamp>", one error line names
// both paths, and the store starts empty; the damaged file is never overwritten, and only the
// newest MaxDamagedCopies of them are kept. A file the system will not let us read (a permission,
// a failing disk) is not damaged: it stays as it is, Unreadable() says why, and nothing is ever
// written over it. Writes go through a temporary file whose name is unique to the process; those
// left by processes that are gone are removed when the store opens.
class FilePrefsStore : public MemoryPrefsStore {
public:
    static constexpr int MaxDamagedCopies = 3;

    explicit FilePrefsStore(std::filesystem::path file, std::vector<PrefsRule> rules = {});
    void SetInt(const std::string& key, int value) override;
    void SetBool(const std::string& key, bool value) override;
    void BeginBatch() override { ++_batchDepth; }
    void EndBatch() override;
    const std::filesystem::path& File() const { return _file; }
    // True when the last write reached the disk.
    bool LastWriteOk() const { return _lastWriteOk; }
    // Why the last write failed (the file and the system's reason), or "".
    const std::string& LastWriteError() const { return _lastWriteError; }
    // Why the existing save could not be read (the file and the system's reason), or "".
    const std::string& Unreadable() const { return _unreadable; }

    // Test seam: called between writing the temporary file and renaming it; returning false
    // abandons the write as a crash at that moment would.
    using BeforeRenameHook = bool (*)(const std::filesystem::path& temp);
    static void SetBeforeRenameHook(BeforeRenameHook hook);

private:
    void Load();
    void PutAside(const std::string& problem);
    void Save();
    void Written();
    std::filesystem::path _file;
    std::vector<PrefsRule> _rules;
    bool _lastWriteOk = true;
    bool _damagedInPlace = false;
    std::string _unreadable;
    std::string _lastWriteError;
    std::string _loggedCause;  // the cause of failed writes already logged, so that it is logged once
    int _batchDepth = 0;
    bool _batchHeld = false;
};

// The save folder's housekeeping, by the save file's name. Temporary files of `file` left by
// processes that no longer run (a crash mid-write) are removed; those of running processes stay.
// Returns how many were removed.
int SweepStaleTempFiles(const std::filesystem::path& file);
// A name for a new damaged copy of `file` made at `stamp` that sorts after every earlier one:
// "<file>.damaged-<stamp>", then "-1", "-2"... within the same second.
std::filesystem::path DamagedCopyName(const std::filesystem::path& file, const std::string& stamp);
// Removes the oldest damaged copies of `file` until at most `keep` remain.
void PruneDamagedCopies(const std::filesystem::path& file, int keep);

// The store the game uses.
class PlayerPrefs {
public:
    static void Use(std::shared_ptr<PrefsStore> store);
    static PrefsStore& Store();
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static bool GetBool(const std::string& key, bool fallback = false) { return Store().GetBool(key, fallback); }
    static void SetBool(const std::string& key, bool value) { Store().SetBool(key, value); }
};

// Writes to the saved data are noted here, so that a platform whose files only last once flushed
// (the browser keeps them in IndexedDB) flushes once after the frame that wrote, not per write.
class SaveFlush {
public:
    static void NoteWrite() { _written = true; }
    // Whether anything was written since the last call.
    static bool TakeWrites() {
        bool w = _written;
        _written = false;
        return w;
    }

private:
    static inline bool _written = false;
};

// The data directory: `override` when given, else $XDG_DATA_HOME/haulers, else
// ~/.local/share/haulers. Created when missing.
std::filesystem::path DataDirectory(const std::string& override = "");
