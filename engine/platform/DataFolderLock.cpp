/*
 * Claims a data folder for one process by opening a lock file in it and taking a non-blocking
 * flock. The descriptor is the lock: the returned object owns it, and destroying that object
 * closes it and lets the next process in. The process id in the file only serves the refusal
 * message and plays no part in exclusion.
 */
#include "engine/platform/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace dv {

namespace {

// The holder writes its process id into the file, so the copy that is refused can name it.
std::string readHolder(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string holder(text, static_cast<std::size_t>(got));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    // "1234\n" gives "1234"; an empty file or one with other text gives an empty string, which
    // Acquire reports without a process number.
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string{};
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dir, Outcome& outcome,
                                                        std::string& error) {
    const auto file = dir / kFileName;
    bool writable = true;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game closes it.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // A lock taken on a file opened for reading excludes as well as any other.
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        outcome = Outcome::NotLockable;
        error = file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the later calls may overwrite errno.
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            outcome = Outcome::InUse;
            const std::string holder = readHolder(fd);
            error = holder.empty() ? "another copy of the game"
                                   : "another copy of the game (process " + holder + ")";
        } else {
            outcome = Outcome::NotLockable;
            error = file.string() + ": " + std::strerror(cause);
        }
        ::close(fd);
        return nullptr;
    }
    // Runs only after the lock is won, so a refused process never erases the holder's id.
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    outcome = Outcome::Held;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace dv
