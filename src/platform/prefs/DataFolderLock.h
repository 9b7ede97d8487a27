#pragma once
// An exclusive hold on the data folder for the life of the process, so that two instances never
// write over each other's saves. The operating system lets go when the process ends, however it
// ends. In the browser one page owns its storage, and the hold always succeeds.
#include <filesystem>

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder (or its lock file cannot be made).
    bool Acquire(const std::filesystem::path& folder);
    void Release();

    static constexpr const char* FileName = ".lock";

private:
    int _fd = -1;
};
