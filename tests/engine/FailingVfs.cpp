/*
 * Puts a VFS named by kName in front of SQLite's default one: calls are forwarded, but writes and
 * shared-memory growth return SQLITE_FULL while a flag is set. An opened file is a small wrapper
 * with the real file's storage right behind it, so the file methods cast to the wrapper and call
 * through the real file's method table. The flag, the refusal counter and the pointer to the real
 * VFS are shared by all connections. Install must come before the first open, because it finds the
 * VFS that the forwards go through.
 */
#include "FailingVfs.hpp"

#include "engine/platform/PrefsStore.hpp"

#include <sqlite3.h>

#include <atomic>

namespace dv::testing {

namespace {

std::atomic<bool> gFull{false};
std::atomic<int> gRefused{0};
sqlite3_vfs* gReal = nullptr;

// SQLite allocates the memory and knows only a `sqlite3_file` at its start, so `base` must stay
// the first member or the casts to and from File break.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int refuse() {
    ++gRefused;
    return SQLITE_FULL;
}

int xClose(sqlite3_file* f) {
    // A real file whose method table is null was not opened, so there is nothing to forward and
    // the close counts as done.
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (gFull) return refuse();
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// Growing the shared-memory file writes to it: that fails on a full disk too.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // With `extend` zero nothing is allocated, so mapping a region that already exists still works
    // on a full disk.
    if (gFull && extend) return refuse();
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// The leading 3 is the interface version: it tells SQLite that the shared-memory methods and the
// xFetch pair are present. The entries are matched by position, so their order must stay that of
// sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<File*>(file);
    // The real file lives in the bytes just past the wrapper; Install makes szOsFile large enough
    // for both.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // The real VFS gets itself as first argument, not the wrapper, since it may read its own
    // fields through that pointer.
    int rc = gReal->xOpen(gReal, name, wrapper->real, flags, outFlags);
    // The wrapper's methods are set even on failure: SQLite then calls xClose on it.
    wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return gReal->xDelete(gReal, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void xDlError(sqlite3_vfs*, int size, char* out) {
    gReal->xDlError(gReal, size, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gReal->xDlSym(gReal, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) {
    gReal->xDlClose(gReal, handle);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
}
int xSleep(sqlite3_vfs*, int microseconds) {
    return gReal->xSleep(gReal, microseconds);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError(gReal, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

// SQLite keeps the pointer after registration, so this object must have static storage.
sqlite3_vfs gVfs{};

}  // namespace

void FailingVfs::Install() {
    // A non-null gReal marks the registration as done, so later calls only reset the flag and the
    // counter.
    if (!gReal) {
        gReal = sqlite3_vfs_find(nullptr);
        gVfs.iVersion = 2;
        gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
        gVfs.mxPathname = gReal->mxPathname;
        gVfs.zName = kName;
        gVfs.xOpen = xOpen;
        gVfs.xDelete = xDelete;
        gVfs.xAccess = xAccess;
        gVfs.xFullPathname = xFullPathname;
        gVfs.xDlOpen = xDlOpen;
        gVfs.xDlError = xDlError;
        gVfs.xDlSym = xDlSym;
        gVfs.xDlClose = xDlClose;
        gVfs.xRandomness = xRandomness;
        gVfs.xSleep = xSleep;
        gVfs.xCurrentTime = xCurrentTime;
        gVfs.xGetLastError = xGetLastError;
        gVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the system's VFS as the default; only connections that ask for kName come
        // through here.
        sqlite3_vfs_register(&gVfs, 0);
    }
    gFull = false;
    gRefused = 0;
    PrefsStore::setVfsForTests(kName);
}

void FailingVfs::Uninstall() {
    // The VFS stays registered and gReal stays set, so a connection still open on it keeps
    // working.
    gFull = false;
    PrefsStore::setVfsForTests(nullptr);
}

void FailingVfs::SetFull(bool full) {
    gFull = full;
}

int FailingVfs::refused() {
    return gRefused;
}

}  // namespace dv::testing
