#pragma once
// An exclusive hold on the data folder for the life of the process, so that two instances never
// write over each other's saves. The operating system lets go when the process ends, however it
// ends. In the browser one page owns its storage, and the hold always succeeds.
#include <filesystem>
#include <string>

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder (Error() is then empty) or when the folder
    // cannot be used at all: missing and not creatable, not a folder, not writable, or the
    // system refuses the lock (Error() is then the system's reason).
    bool Acquire(const std::filesystem::path& folder);
    void Release();
    const std::string& Error() const { return _error; }

    // In a child process just forked: closes this process's copies of every hold without letting
    // go of it, so that the parent alone holds the folder and the child's end never keeps it.
    static void CloseInheritedCopies();

    static constexpr const char* FileName = ".lock";

private:
    int _fd = -1;
    std::string _error;
};
