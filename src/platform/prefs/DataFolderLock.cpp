#include "platform/prefs/DataFolderLock.h"

#include <algorithm>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

DataFolderLock::~DataFolderLock() { Release(); }

#ifdef __EMSCRIPTEN__

bool DataFolderLock::Acquire(const std::filesystem::path&) { return true; }
void DataFolderLock::Release() { _fd = -1; }
void DataFolderLock::CloseInheritedCopies() {}

#else

namespace {
// Every hold this process has, for a forked child to close.
std::vector<DataFolderLock*>& Held() {
    static std::vector<DataFolderLock*> held;
    return held;
}
}  // namespace

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    _error.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file = folder / FileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        _error = std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        if (e != EWOULDBLOCK) _error = std::strerror(e);
        return false;
    }
    // Holding the folder is no use if the save cannot be written into it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        _error = std::strerror(errno);
        ::flock(fd, LOCK_UN);
        ::close(fd);
        return false;
    }
    _fd = fd;
    Held().push_back(this);
    return true;
}

void DataFolderLock::Release() {
    if (_fd < 0) return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
    auto& held = Held();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

void DataFolderLock::CloseInheritedCopies() {
    // Only close: an unlock through the shared open file would let go of the parent's hold too.
    for (DataFolderLock* lock : Held()) {
        ::close(lock->_fd);
        lock->_fd = -1;
    }
    Held().clear();
}

#endif
