/*
 * Opens the file, checks its kind and size, then reads it in blocks while holding to the size
 * limit. A failure after the file was opened leaves `text` empty, never partly filled.
 */
#include "platform/io/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Refused(int error, int* systemError) {
    if (systemError) *systemError = error;
    return std::string("cannot be read (") + std::strerror(error) + ")";
}
}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& problem,
                     int* systemError) {
    if (systemError) *systemError = 0;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = Refused(errno, systemError);
        return false;
    }
    // Asks about the open descriptor rather than the path, so the answer concerns the very file
    // that is read below.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        problem = Refused(errno, systemError);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    text.clear();
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        // A signal interrupted the read before any data came, which is no failure; the read is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = Refused(errno, systemError);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(n) > maxBytes) {
            // The file may grow after its size was taken, so the limit is enforced again on the
            // bytes that really arrive.
            problem = "is larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) text.clear();
    return ok;
}
