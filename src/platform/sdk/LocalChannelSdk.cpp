/*
 * Plays the part of a channel without any network: logins and adverts run on timers, and cloud
 * saves and analytics go to the data folder, or to memory when no folder is set. Requests record a
 * start or due time, and Tick compares those times with the clock to finish them. Results meant
 * for the SDK's listeners go through its answer queue, while changes in what is on screen are
 * announced on the client-event bus. Each cloud-save request checks its version first and then
 * queues one answer, whether it worked or not.
 */
#include "platform/sdk/LocalChannelSdk.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/app/App.h"
#include "platform/io/CheckedJson.h"
#include "platform/io/JsonDepth.h"
#include "platform/io/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/ClientEventBus.h"
#include "platform/time/Time.h"

namespace {

constexpr size_t kMaxVersionLength = 32;
constexpr const char* kArchiveFolder = "cloud-save";
constexpr const char* kAnalyticsFileName = "analytics.jsonl";
// Names the save text both in the file and in the answer to the game, so changing it would make
// existing save files fail the check in ReadArchive.
constexpr const char* kArchiveMember = "gameArchive";
constexpr size_t kMaxArchiveFileBytes = 4u << 20;
// Written out by hand: keep it in step with kMaxVersionLength and ValidVersion.
constexpr const char* kVersionRule = "expected 1 to 32 letters, digits, '.', '_' or '-', not starting with '.'";

// A small built-in list; matched anywhere in the text, ignoring ASCII case.
const char* const kBlockedWords[] = {"sb", "fuck", "shit", "傻逼", "操你"};

// Text that is not valid UTF-8 is written with replacement characters rather than rejected.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Quoted and escaped, so that a control character in a bad value cannot break the log line.
std::string Quoted(const std::string& s) { return Dump(nlohmann::json(s)); }

}  // namespace

// This only queues the answer, so a handler set after construction but before the first delivery
// still hears it.
LocalChannelSdk::LocalChannelSdk(LocalSdkSettings settings) : _settings(std::move(settings)) {
    // Nothing to set up offline: the SDK reports itself ready on the first frame.
    PostInitSuccess();
}

double LocalChannelSdk::Now() const { return Time::ElapsedPrecise(); }

void LocalChannelSdk::Tick() {
    double now = Now();
    if (_loginDueAt && now >= *_loginDueAt) {
        // Cleared before the answer is posted, so the login is answered once and a new one can
        // start.
        _loginDueAt.reset();
        if (_settings.loginSucceeds) {
            PostLoginSuccess();
        } else {
            PostLoginFailed();
        }
    }
    // Without a window no one can press the close button either.
    if ((_settings.unattended || App::Get().Headless()) && InterClosable()) CloseInterNow();
    // The full length has played, so the reward counts as earned without anyone pressing close.
    if (_videoStartedAt && now - *_videoStartedAt >= kRewardVideoSeconds) FinishVideo("1");
}

void LocalChannelSdk::Login() {
    // One login at a time: a second request while one is under way gets the same answer.
    if (_loginDueAt) return;
    _loginDueAt = Now() + kLoginDelaySeconds;
}

void LocalChannelSdk::ShowBanner(const std::string& position) {
    _bannerShown = true;
    _bannerPosition = position;
    ClientEventBus::Post(ClientEventType::ShowBanner, {position});
}

void LocalChannelSdk::HideBanner() {
    _bannerShown = false;
    ClientEventBus::Post(ClientEventType::HideBanner);
}

// Reports the first rule that refuses; `reason` may be null when the caller only wants the yes or
// no.
bool LocalChannelSdk::InterAllowed(std::string* reason) const {
    auto refuse = [reason](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    // Tested ahead of the settings switch, so this holds even with the interstitial rules turned
    // off.
    if (InterOpen() || VideoPlaying()) return refuse("another advert is open");
    if (!_settings.interstitialRules) return true;
    // With no level source set, the level rule is skipped rather than refusing.
    if (_settings.levelNumber && _settings.levelNumber() < kInterFirstLevel)
        return refuse("none before the third level");
    // The interval runs from the last opening, not from the closing, and does not apply before the
    // first interstitial.
    if (_lastInterAt && Now() - *_lastInterAt < kInterMinIntervalSeconds) return refuse("at most one a minute");
    return true;
}

bool LocalChannelSdk::IsInterReady() { return InterAllowed(); }

void LocalChannelSdk::ShowInter() {
    // A refused interstitial is simply not shown: the game carries on as if it had been closed.
    if (!InterAllowed()) return;
    _interOpenedAt = Now();
    // Kept apart from _interOpenedAt because closing clears that one, while the interval rule
    // still needs the time afterwards.
    _lastInterAt = _interOpenedAt;
    ClientEventBus::Post(ClientEventType::ShowInter);
}

bool LocalChannelSdk::InterClosable() const {
    return _interOpenedAt && Now() - *_interOpenedAt >= kInterCloseDelaySeconds;
}

float LocalChannelSdk::InterSecondsToClose() const {
    if (!_interOpenedAt) return 0.0f;
    // Clamped because the time since opening keeps growing until someone closes the advert.
    return std::max(0.0f, kInterCloseDelaySeconds - static_cast<float>(Now() - *_interOpenedAt));
}

void LocalChannelSdk::CloseInter() {
    if (InterClosable()) CloseInterNow();
}

// Does not check the delay itself; both callers test InterClosable first.
void LocalChannelSdk::CloseInterNow() {
    _interOpenedAt.reset();
    ClientEventBus::Post(ClientEventType::ReturnGame);
}

bool LocalChannelSdk::IsRewardVideoReady() { return !VideoPlaying(); }

void LocalChannelSdk::ShowRewardVideo() {
    // A second request while one plays is the same video: its one answer goes to the listener.
    if (VideoPlaying()) return;
    _videoStartedAt = Now();
    ClientEventBus::Post(ClientEventType::ShowVideo);
}

float LocalChannelSdk::VideoSecondsLeft() const {
    if (!_videoStartedAt) return 0.0f;
    return std::max(0.0f, kRewardVideoSeconds - static_cast<float>(Now() - *_videoStartedAt));
}

void LocalChannelSdk::CloseVideo() {
    if (!_videoStartedAt) return;
    // A press after the full length but before the next Tick still earns "1", the same code Tick
    // would have given.
    FinishVideo(Now() - *_videoStartedAt >= kRewardVideoSeconds ? "1" : "0");
}

// The shared end of both ways a video can stop. Clearing the start time first means neither Tick
// nor CloseVideo can finish the same video again. The code and ReturnGame travel in separate
// queues, so their relative order is not set by the order of these calls.
void LocalChannelSdk::FinishVideo(const std::string& code) {
    _videoStartedAt.reset();
    PostRewardVideo(code);
    ClientEventBus::Post(ClientEventType::ReturnGame);
}

bool LocalChannelSdk::IsBigNativeReady() { return true; }

void LocalChannelSdk::ShowBigNative() {
    _bigNativeShown = true;
    ClientEventBus::Post(ClientEventType::ShowBigNative);
}

// Posts nothing, unlike HideBanner: the bus has no event type for hiding the native advert.
void LocalChannelSdk::HideBigNative() { _bigNativeShown = false; }

// --- cloud save -------------------------------------------------------------------------------

bool LocalChannelSdk::ValidVersion(const std::string& version) {
    // The version becomes part of a file name, so path separators are kept out by the character
    // test and names such as ".." by the leading-dot test. "1.0_b" passes; "a/b" and ".a" do not.
    if (version.empty() || version.size() > kMaxVersionLength || version[0] == '.') return false;
    return std::all_of(version.begin(), version.end(), [](char c) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes of
        // 0x80 and above.
        unsigned char u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '.' || c == '_' || c == '-';
    });
}

std::filesystem::path LocalChannelSdk::ArchiveFile(const std::string& version) const {
    // Appends the suffix as text so that dots in the version survive: "1.0" becomes "1.0.json".
    // Callers must have passed the version through CheckVersion.
    return _settings.dataDir / kArchiveFolder / (version + ".json");
}

// `data` has three states: a null pointer leaves the save member out, as the failures do; an empty
// optional writes JSON null, meaning no save; a string is sent as it is. Code 0 is success, 1 a
// bad version, 2 a damaged save, and 3 a failed write or removal.
void LocalChannelSdk::AnswerArchive(int code, const std::string& msg, const std::string& version,
                                    const std::optional<std::string>* data) {
    nlohmann::json message = {{"code", code}, {"msg", msg}, {"version", version}};
    if (data) message[kArchiveMember] = *data ? nlohmann::json(**data) : nlohmann::json(nullptr);
    PostGameArchive(Dump(message));
}

// Checks the version where it comes in; a bad one is logged and answered without touching the disk.
bool LocalChannelSdk::CheckVersion(const char* operation, const std::string& version) {
    if (ValidVersion(version)) return true;
    std::string why =
        std::string("cloud save ") + operation + ": field \"version\": " + kVersionRule + ", got " + Quoted(version);
    Log::Error(why);
    AnswerArchive(1, why, version, nullptr);
    return false;
}

void LocalChannelSdk::SetGameArchive(const std::string& version, const std::string& data) {
    if (!CheckVersion("set", version)) return;
    if (!WriteArchive(version, data)) {
        AnswerArchive(3, "the cloud save could not be written", version, nullptr);
        return;
    }
    std::optional<std::string> saved = data;
    AnswerArchive(0, "saved", version, &saved);
}

void LocalChannelSdk::GetGameArchive(const std::string& version) {
    if (!CheckVersion("get", version)) return;
    std::optional<std::string> data;
    if (!ReadArchive(version, data)) {
        AnswerArchive(2, "the cloud save is damaged", version, nullptr);
        return;
    }
    // Having no save is still a success: code 0 with a null member, told apart from a damaged save
    // by the code.
    AnswerArchive(0, data ? "ok" : "no cloud save", version, &data);
}

void LocalChannelSdk::ClearGameArchive(const std::string& version) {
    if (!CheckVersion("clear", version)) return;
    if (!RemoveArchive(version)) {
        AnswerArchive(3, "the cloud save could not be removed", version, nullptr);
        return;
    }
    std::optional<std::string> none;
    AnswerArchive(0, "cleared", version, &none);
}

// Returns false only for a save that exists but cannot be used; true with `data` empty means none
// was found. `data` is filled only after every check has passed.
bool LocalChannelSdk::ReadArchive(const std::string& version, std::optional<std::string>& data) {
    data.reset();
    if (_settings.dataDir.empty()) {
        auto it = _archiveMemory.find(version);
        if (it != _archiveMemory.end()) data = it->second;
        return true;
    }
    std::filesystem::path file = ArchiveFile(version);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::string text;
    std::string problem;
    if (!ReadRegularFile(file, kMaxArchiveFileBytes, text, problem)) {
        Log::Error("cloud save " + file.string() + ": " + problem);
        return false;
    }
    nlohmann::json j = ParseJsonOrDiscard(text);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("cloud save " + file.string() + ": expected a JSON object");
        return false;
    }
    const nlohmann::json* v = CheckedJson::Find(j, "version");
    // The version inside must match the one in the file name, so a save copied from "1.0.json" to
    // "1.1.json" is rejected.
    if (!v || !v->is_string() || v->get<std::string>() != version) {
        Log::Error("cloud save " + file.string() + ": " +
                   CheckedJson::Expected("version", "the string " + Quoted(version)));
        return false;
    }
    const nlohmann::json* a = CheckedJson::Find(j, kArchiveMember);
    if (!a || !a->is_string()) {
        Log::Error("cloud save " + file.string() + ": " + CheckedJson::Expected(kArchiveMember, "a string"));
        return false;
    }
    data = a->get<std::string>();
    return true;
}

bool LocalChannelSdk::WriteArchive(const std::string& version, const std::string& data) {
    if (_settings.dataDir.empty()) {
        _archiveMemory[version] = data;
        return true;
    }
    std::filesystem::path file = ArchiveFile(version);
    std::filesystem::path temp = file;
    // The temporary file sits beside the save, so the rename stays within one folder. Saves end in
    // ".json", so this name cannot clash with another version's save.
    temp += ".tmp";
    std::error_code ec;
    // An error here is not tested: if the folder is missing, opening the file below fails and is
    // reported there.
    std::filesystem::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Dump(nlohmann::json{{"version", version}, {kArchiveMember, data}}) << '\n';
        // Pushes buffered text out before the test, so that a write failing late, as on a full
        // disk, is noticed while the old save is still in place. The enclosing block then closes
        // the file before the rename.
        out.flush();
        if (!out) {
            Log::Error("cloud save " + temp.string() + ": could not be written");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The rename replaces the old save in one step: a crash leaves either the old or the new one.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("cloud save " + file.string() + ": could not be replaced (" + ec.message() + ")");
        std::filesystem::remove(temp, ec);
        return false;
    }
    SaveFlush::NoteWrite();
    return true;
}

bool LocalChannelSdk::RemoveArchive(const std::string& version) {
    if (_settings.dataDir.empty()) {
        _archiveMemory.erase(version);
        return true;
    }
    std::error_code ec;
    // Removing a file that does not exist sets no error, so clearing an absent save succeeds.
    std::filesystem::remove(ArchiveFile(version), ec);
    if (ec) {
        Log::Error("cloud save " + ArchiveFile(version).string() + ": could not be removed (" + ec.message() + ")");
        return false;
    }
    SaveFlush::NoteWrite();
    return true;
}

// --- game data, analytics, blocked words -----------------------------------------------------------

void LocalChannelSdk::QueryGameData(const std::string& version) {
    if (!ValidVersion(version)) {
        Log::Error(std::string("game-data query: field \"version\": ") + kVersionRule + ", got " + Quoted(version));
        // A refused query still gets an answer, so a listener waiting for one is not left hanging.
        PostResource("");
        return;
    }
    PostResource(_settings.gameDataUrl + "/" + version);
}

std::filesystem::path LocalChannelSdk::AnalyticsFile() const { return _settings.dataDir / kAnalyticsFileName; }

void LocalChannelSdk::AppendAnalytics(const std::string& line) {
    if (_settings.dataDir.empty()) {
        _analyticsMemory.push_back(line);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(_settings.dataDir, ec);
    // Opened in append mode for each event, adding one JSON object per line. Line breaks inside
    // names or values are escaped by Dump and cannot split a record.
    std::ofstream out(AnalyticsFile(), std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    // A failed append is only logged; the caller gets no sign of it and the game carries on.
    if (!out) Log::Error("analytics " + AnalyticsFile().string() + ": could not be appended to");
    SaveFlush::NoteWrite();
}

// Only the event and its value are recorded, with the time: nothing that names the player or
// the device.
void LocalChannelSdk::CustomEvent(const std::string& eventName) {
    AppendAnalytics(Dump(nlohmann::json{{"time", UtcNow()}, {"event", eventName}}));
}

void LocalChannelSdk::CustomEvent(const std::string& key, const std::string& value) {
    AppendAnalytics(Dump(nlohmann::json{{"time", UtcNow()}, {"event", key}, {"value", value}}));
}

bool LocalChannelSdk::ContainsBlockedWord(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        // Only ASCII bytes are lowered. The bytes of multi-byte UTF-8 characters stay as they are,
        // so the Chinese entries still match.
        return u < 0x80 ? static_cast<char>(std::tolower(u)) : c;
    });
    // Plain substring search with no word boundaries: "USB" is lowered to "usb", which contains
    // "sb" and so counts as blocked.
    return std::any_of(std::begin(kBlockedWords), std::end(kBlockedWords),
                       [&](const char* word) { return lower.find(word) != std::string::npos; });
}

// The check runs at once and cannot fail offline, so the first flag is always true; the result
// still waits in the queue like other answers.
void LocalChannelSdk::GetBlockedWords(const std::string& text) { PostBlockedWords(true, ContainsBlockedWord(text)); }
