// Housekeeping of the save folder: temporary files left by crashed writers, and the damaged
// copies put aside, of which only the newest few are kept.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace fs = std::filesystem;

namespace {

// The digits at the start of `s`, or -1 when there are none or they are too many for a pid.
long long LeadingNumber(const std::string& s, size_t& end) {
    long long n = 0;
    end = 0;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') {
        n = n * 10 + (s[end] - '0');
        if (n > 1'000'000'000LL) return -1;
        ++end;
    }
    return end == 0 ? -1 : n;
}

bool ProcessIsGone(long long pid) {
#ifdef __EMSCRIPTEN__
    // The page is the only process there is: nothing of an earlier visit is still writing.
    (void)pid;
    return true;
#else
    if (pid <= 0 || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

// The entries of the save file's folder whose names start with the save's name and `suffix`,
// with the rest of each name.
std::vector<std::pair<fs::path, std::string>> Siblings(const fs::path& file, const std::string& suffix) {
    std::vector<std::pair<fs::path, std::string>> out;
    const std::string prefix = file.filename().string() + suffix;
    std::error_code ec;
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            out.emplace_back(it->path(), name.substr(prefix.size()));
    }
    return out;
}

}  // namespace

int SweepStaleTempFiles(const fs::path& file) {
    int removed = 0;
    for (const auto& [path, rest] : Siblings(file, ".tmp-")) {
        // "<pid>-<counter>", as the writer names them; anything else is not ours to remove.
        size_t end = 0;
        long long pid = LeadingNumber(rest, end);
        size_t counterEnd = 0;
        if (pid < 0 || end >= rest.size() || rest[end] != '-') continue;
        if (LeadingNumber(rest.substr(end + 1), counterEnd) < 0 || end + 1 + counterEnd != rest.size()) continue;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(path, ec)) || !ProcessIsGone(pid)) continue;
        if (fs::remove(path, ec)) ++removed;
    }
    if (removed > 0) Log::Info("removed " + std::to_string(removed) + " unfinished save file(s) of ended processes");
    return removed;
}

fs::path DamagedCopyName(const fs::path& file, const std::string& stamp) {
    // After the highest number taken in this second, not in a gap an earlier clean-up left.
    long long next = -1;
    for (const auto& [path, rest] : Siblings(file, ".damaged-" + stamp)) {
        size_t end = 0;
        long long n = rest[0] == '-' ? LeadingNumber(rest.substr(1), end) : -1;
        if (n >= 0 && end + 1 == rest.size()) next = std::max(next, n + 1);
    }
    std::error_code ec;
    fs::path name = file;
    name += ".damaged-" + stamp;
    if (next < 0 && !fs::exists(fs::symlink_status(name, ec))) return name;
    for (long long n = std::max(1LL, next);; ++n) {
        std::string suffix = std::to_string(n);
        suffix.insert(suffix.begin(), '-');
        fs::path numbered = name;
        numbered += suffix;
        if (!fs::exists(fs::symlink_status(numbered, ec))) return numbered;
    }
}

void PruneDamagedCopies(const fs::path& file, int keep) {
    // "<yyyymmddThhmmssZ>" or "<yyyymmddThhmmssZ>-<n>": by time, then by n.
    struct Copy {
        fs::path path;
        std::string time;
        long long n;
    };
    std::vector<Copy> copies;
    for (const auto& [path, rest] : Siblings(file, ".damaged-")) {
        size_t dash = rest.find('-');
        long long n = 0;
        if (dash != std::string::npos) {
            size_t end = 0;
            n = LeadingNumber(rest.substr(dash + 1), end);
            if (n < 0 || dash + 1 + end != rest.size()) continue;
        }
        copies.push_back({path, rest.substr(0, dash), n});
    }
    if (static_cast<int>(copies.size()) <= keep) return;
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.time != b.time ? a.time < b.time : a.n < b.n; });
    for (size_t i = 0; i + static_cast<size_t>(keep) < copies.size(); ++i) {
        std::error_code ec;
        if (fs::remove(copies[i].path, ec)) Log::Info("removed the old damaged save copy " + copies[i].path.string());
    }
}
