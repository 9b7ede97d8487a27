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
// A damaged file (not a regular file, unreadable, not JSON, not an object, a value neither int
// nor bool, or a value its rule refuses) is renamed aside as "<name>.damaged-<timestamp>", one
// error line names both paths, and the store starts empty; the damaged file is never
// overwritten. Writes go through a temporary file whose name is unique to the process.
class FilePrefsStore : public MemoryPrefsStore {
public:
    explicit FilePrefsStore(std::filesystem::path file, std::vector<PrefsRule> rules = {});
    void SetInt(const std::string& key, int value) override;
    void SetBool(const std::string& key, bool value) override;
    const std::filesystem::path& File() const { return _file; }
    // True when the last write reached the disk.
    bool LastWriteOk() const { return _lastWriteOk; }

    // Test seam: called between writing the temporary file and renaming it; returning false
    // abandons the write as a crash at that moment would.
    using BeforeRenameHook = bool (*)(const std::filesystem::path& temp);
    static void SetBeforeRenameHook(BeforeRenameHook hook);

private:
    void Load();
    void Save();
    std::filesystem::path _file;
    std::vector<PrefsRule> _rules;
    bool _lastWriteOk = true;
    bool _damagedInPlace = false;
};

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
