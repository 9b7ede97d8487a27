#include "platform/prefs/DataFolderLock.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

DataFolderLock::~DataFolderLock() { Release(); }

#ifdef __EMSCRIPTEN__

bool DataFolderLock::Acquire(const std::filesystem::path&) { return true; }
void DataFolderLock::Release() { _fd = -1; }

#else

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    std::filesystem::path file = folder / FileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    _fd = fd;
    return true;
}

void DataFolderLock::Release() {
    if (_fd < 0) return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
}

#endif
