#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace dv {

// One running game owns a data folder: it holds an exclusive lock on "prefs.lock" there for as long
// as its record is open. A second copy on the same folder would keep its own copy of the record in
// memory and write over the first one's progress, so it is refused instead.
//
// The lock is flock(2) on an open file: the kernel drops it when the process ends, however it ends,
// so a killed game never leaves the folder locked.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "prefs.lock";

    enum class Outcome {
        Held,         // the folder is ours
        InUse,        // another copy holds it
        NotLockable,  // no lock file can be had (a read-only folder): nobody can write here anyway
    };

    // Takes the lock without waiting. On InUse, error names the holder's process when it is known.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dir, Outcome& outcome,
                                                   std::string& error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace dv
