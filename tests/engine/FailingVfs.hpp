#pragma once

// An SQLite VFS over the system's that fails every write with SQLITE_FULL while the disk is "full":
// a full disk as the store meets it, without filling one. Reads and renames go on working, as they do
// on a real full disk.
namespace dv::testing {

class FailingVfs {
  public:
    static constexpr const char* kName = "dv-failing";

    // Registers the VFS (once) and points the preference stores at it; Uninstall points them back.
    static void Install();
    static void Uninstall();
    static void SetFull(bool full);
    // Writes refused since Install.
    static int refused();
};

}  // namespace dv::testing
