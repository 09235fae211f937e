// The file layer under the key store: SQLite's own, with each write and sync passed through the test hook.
#include "platform/KeyStoreVfs.h"

#include <mutex>
#include <sqlite3.h>

namespace platform {

namespace detail {

namespace {

// The file-call hook and the VFS that runs it: the default VFS with writes and
// syncs passed through the hook first.
std::mutex g_hookMutex;
KeyStore::FileCallHook g_hook;

// The hook is copied under the mutex and called after the lock is released. A hook may therefore
// call setFileCallHook itself without locking g_hookMutex twice, and a replacement made meanwhile
// does not destroy the copy being run. With no hook set, the call is allowed.
bool allowed(KeyStore::FileCall call)
{
    KeyStore::FileCallHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    return !hook || hook(call);
}

// SQLite sees only a sqlite3_file pointer, and the functions below cast it back to this struct, so
// base must stay the first member. The real file lies in the same memory block, right behind this
// struct.
struct HookedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<HookedFile*>(file)->real;
}

sqlite3_vfs* g_realVfs = nullptr;
sqlite3_io_methods g_hookedMethods;
sqlite3_vfs g_hookedVfs;
constexpr const char* kHookedVfsName = "qb-keystore";

const sqlite3_io_methods& realMethods(sqlite3_file* file)
{
    return *realOf(file)->pMethods;
}

int hookedClose(sqlite3_file* file)
{
    return realMethods(file).xClose(realOf(file));
}
int hookedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realMethods(file).xRead(realOf(file), buffer, amount, offset);
}
// A refused write is reported as a full disk and never reaches the real file.
int hookedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (!allowed(KeyStore::FileCall::Write))
        return SQLITE_FULL;
    return realMethods(file).xWrite(realOf(file), buffer, amount, offset);
}
// Passed on without asking the hook, as is everything else here except writes and syncs.
int hookedTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return realMethods(file).xTruncate(realOf(file), size);
}
// A refused sync fails with an I/O error, but writes already passed on stay in the real file.
int hookedSync(sqlite3_file* file, int flags)
{
    if (!allowed(KeyStore::FileCall::Sync))
        return SQLITE_IOERR_FSYNC;
    return realMethods(file).xSync(realOf(file), flags);
}
int hookedFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realMethods(file).xFileSize(realOf(file), size);
}
int hookedLock(sqlite3_file* file, int level)
{
    return realMethods(file).xLock(realOf(file), level);
}
int hookedUnlock(sqlite3_file* file, int level)
{
    return realMethods(file).xUnlock(realOf(file), level);
}
int hookedCheckReservedLock(sqlite3_file* file, int* out)
{
    return realMethods(file).xCheckReservedLock(realOf(file), out);
}
int hookedFileControl(sqlite3_file* file, int op, void* argument)
{
    return realMethods(file).xFileControl(realOf(file), op, argument);
}
int hookedSectorSize(sqlite3_file* file)
{
    return realMethods(file).xSectorSize(realOf(file));
}
int hookedDeviceCharacteristics(sqlite3_file* file)
{
    return realMethods(file).xDeviceCharacteristics(realOf(file));
}
int hookedShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    return realMethods(file).xShmMap(realOf(file), page, size, extend, out);
}
int hookedShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realMethods(file).xShmLock(realOf(file), offset, n, flags);
}
void hookedShmBarrier(sqlite3_file* file)
{
    realMethods(file).xShmBarrier(realOf(file));
}
int hookedShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realMethods(file).xShmUnmap(realOf(file), deleteFlag);
}
int hookedFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return realMethods(file).xFetch(realOf(file), offset, amount, out);
}
int hookedUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realMethods(file).xUnfetch(realOf(file), offset, page);
}

// SQLite supplies a block of szOsFile bytes: HookedFile takes the front, and the real VFS gets the
// rest as its own file object.
int hookedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* hooked = reinterpret_cast<HookedFile*>(file);
    hooked->real = reinterpret_cast<sqlite3_file*>(hooked + 1);
    // Cleared first so that, after the call, a non-null value can only mean that the real VFS set
    // its methods.
    hooked->real->pMethods = nullptr;
    // The real VFS gets itself as the argument, not the wrapper, here and in the three functions
    // below.
    int result = g_realVfs->xOpen(g_realVfs, name, hooked->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when the open failed.
    hooked->base.pMethods = hooked->real->pMethods != nullptr ? &g_hookedMethods : nullptr;
    return result;
}
int hookedDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_realVfs->xDelete(g_realVfs, name, syncDir);
}
int hookedAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_realVfs->xAccess(g_realVfs, name, flags, out);
}
int hookedFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_realVfs->xFullPathname(g_realVfs, name, size, out);
}

} // namespace

const char* keyStoreVfsName()
{
    // The static initializer runs once, even when several threads make the first call together.
    // Its result is kept, so a failed registration is not tried again and later calls also return
    // null.
    static const bool registered = [] {
        g_realVfs = sqlite3_vfs_find(nullptr);
        if (g_realVfs == nullptr || g_realVfs->iVersion < 2)
            return false;
        g_hookedMethods = sqlite3_io_methods { 3, hookedClose, hookedRead, hookedWrite, hookedTruncate,
            hookedSync, hookedFileSize, hookedLock, hookedUnlock, hookedCheckReservedLock, hookedFileControl,
            hookedSectorSize, hookedDeviceCharacteristics, hookedShmMap, hookedShmLock, hookedShmBarrier,
            hookedShmUnmap, hookedFetch, hookedUnfetch };
        // The copy keeps what is not replaced below, such as the path limit, the application data
        // and the time and randomness functions.
        g_hookedVfs = *g_realVfs;
        // This link belongs to SQLite's list of registered VFSs, so the copied value must not be
        // carried over.
        g_hookedVfs.pNext = nullptr;
        g_hookedVfs.zName = kHookedVfsName;
        // Room for both file objects: with a 16-byte HookedFile and a real file of 120 bytes,
        // SQLite allocates 136.
        g_hookedVfs.szOsFile = static_cast<int>(sizeof(HookedFile)) + g_realVfs->szOsFile;
        g_hookedVfs.xOpen = hookedOpen;
        g_hookedVfs.xDelete = hookedDelete;
        g_hookedVfs.xAccess = hookedAccess;
        g_hookedVfs.xFullPathname = hookedFullPathname;
        // SQLite keeps the pointer and not a copy, which is why g_hookedVfs and its method table
        // have static storage. The 0 leaves the default VFS as it was.
        return sqlite3_vfs_register(&g_hookedVfs, 0) == SQLITE_OK;
    }();
    return registered ? kHookedVfsName : nullptr;
}

} // namespace detail

void KeyStore::setFileCallHook(FileCallHook hook)
{
    // A file call that has already copied the old hook may still run it after this returns.
    std::lock_guard lock(detail::g_hookMutex);
    detail::g_hook = std::move(hook);
}

} // namespace platform
