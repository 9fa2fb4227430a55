/*
 * Puts itself in front of SQLite's default file layer and makes one kind of file operation return
 * a chosen result code. The constructor records the real layer and the failure in `active`, then
 * registers a copy of that layer as the default. SQLite then opens files through `openFile`, which
 * pairs the handle SQLite sees with the real one, and later calls arrive at `kFileMethods`, which
 * either return the chosen code or forward to the real handle. The destructor unregisters the copy
 * and clears `active`.
 */
#include "FailingFileLayer.hpp"

#include <stdexcept>

namespace sl::test {
namespace {

// Namespace-wide because SQLite takes plain function pointers, which cannot capture an object. A
// null `inner` means that no layer is alive, and the constructor relies on that to refuse a second
// one.
struct ActiveFailure {
    sqlite3_vfs* inner = nullptr;
    FileOperation operation = FileOperation::Open;
    int resultCode = SQLITE_OK;
};
ActiveFailure active;

// A file of this layer: SQLite's handle, followed in the same allocation by the inner layer's own.
struct WrappedFile {
    // Must stay the first member: SQLite passes around a pointer to this base, and the casts turn
    // it back into a WrappedFile.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->inner;
}

const sqlite3_io_methods& innerMethods(sqlite3_file* file) {
    return *inner(file)->pMethods;
}

bool fails(FileOperation operation) {
    return active.operation == operation;
}

const sqlite3_io_methods kFileMethods{
    .iVersion = 3,
    .xClose = [](sqlite3_file* f) { return innerMethods(f).xClose(inner(f)); },
    .xRead =
        [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            if (fails(FileOperation::Read)) return active.resultCode;
            return innerMethods(f).xRead(inner(f), buffer, amount, offset);
        },
    .xWrite =
        [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            if (fails(FileOperation::Write)) return active.resultCode;
            return innerMethods(f).xWrite(inner(f), buffer, amount, offset);
        },
    .xTruncate =
        [](sqlite3_file* f, sqlite3_int64 size) {
            if (fails(FileOperation::Write)) return active.resultCode;
            return innerMethods(f).xTruncate(inner(f), size);
        },
    .xSync =
        [](sqlite3_file* f, int flags) {
            if (fails(FileOperation::Write)) return active.resultCode;
            return innerMethods(f).xSync(inner(f), flags);
        },
    .xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return innerMethods(f).xFileSize(inner(f), size); },
    .xLock =
        [](sqlite3_file* f, int level) {
            // Just taking a lock can fail here. xUnlock forwards unconditionally, so a lock
            // obtained earlier can still be given back.
            if (fails(FileOperation::Lock)) return active.resultCode;
            return innerMethods(f).xLock(inner(f), level);
        },
    .xUnlock = [](sqlite3_file* f, int level) { return innerMethods(f).xUnlock(inner(f), level); },
    .xCheckReservedLock = [](sqlite3_file* f,
                             int* reserved) { return innerMethods(f).xCheckReservedLock(inner(f), reserved); },
    .xFileControl = [](sqlite3_file* f, int op,
                       void* argument) { return innerMethods(f).xFileControl(inner(f), op, argument); },
    .xSectorSize = [](sqlite3_file* f) { return innerMethods(f).xSectorSize(inner(f)); },
    .xDeviceCharacteristics = [](sqlite3_file* f) { return innerMethods(f).xDeviceCharacteristics(inner(f)); },
    .xShmMap =
        [](sqlite3_file* f, int page, int pageSize, int extend, void volatile** mapped) {
            // Counts as a write even when `extend` is 0 and the call would map an existing region
            // without growing it.
            if (fails(FileOperation::Write)) return active.resultCode;
            return innerMethods(f).xShmMap(inner(f), page, pageSize, extend, mapped);
        },
    .xShmLock =
        [](sqlite3_file* f, int offset, int count, int flags) {
            // Releasing must go through, or the inner layer would keep locks nobody holds.
            if (fails(FileOperation::Lock) && (flags & SQLITE_SHM_LOCK) != 0) return active.resultCode;
            // A call with SQLITE_SHM_UNLOCK | SQLITE_SHM_SHARED gets here even while locks fail,
            // but SQLITE_SHM_LOCK | SQLITE_SHM_SHARED was turned away above.
            return innerMethods(f).xShmLock(inner(f), offset, count, flags);
        },
    .xShmBarrier = [](sqlite3_file* f) { innerMethods(f).xShmBarrier(inner(f)); },
    .xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return innerMethods(f).xShmUnmap(inner(f), deleteFlag); },
    .xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount,
                 void** pages) { return innerMethods(f).xFetch(inner(f), offset, amount, pages); },
    .xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset,
                   void* pages) { return innerMethods(f).xUnfetch(inner(f), offset, pages); },
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->base.pMethods = nullptr;  // SQLite closes only a file whose open set its methods
    // The first byte past the header; `szOsFile` set in the constructor makes SQLite allocate
    // enough room there for the inner handle.
    wrapped->inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // Returns before the inner layer opens anything, and with the methods still null, so there is
    // nothing to close.
    if (fails(FileOperation::Open)) return active.resultCode;
    const int result = active.inner->xOpen(active.inner, name, wrapped->inner, flags, outFlags);
    // Decided by the inner methods and not by `result`: a layer may set them although its open
    // failed, and SQLite then calls xClose, which has to reach the inner handle.
    if (wrapped->inner->pMethods != nullptr) wrapped->base.pMethods = &kFileMethods;
    return result;
}

}  // namespace

FailingFileLayer::FailingFileLayer(FileOperation operation, int resultCode) {
    if (active.inner != nullptr) throw std::logic_error("only one failing file layer at a time");
    sqlite3_vfs* inner = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which is forwarded below.
    if (inner == nullptr || inner->iVersion < 2) throw std::runtime_error("no default SQLite file layer to wrap");
    // Has to precede registration, since the callbacks read `active` as soon as SQLite can reach
    // them.
    active = {inner, operation, resultCode};
    layer_ = *inner;  // everything but opening files goes straight to the inner layer
    layer_.iVersion = 2;
    layer_.szOsFile = static_cast<int>(sizeof(WrappedFile)) + inner->szOsFile;
    layer_.pNext = nullptr;
    layer_.zName = "strikeline-failing";
    layer_.xOpen = openFile;
    // This and the callbacks below exist to swap the first argument: the copied pointers would be
    // handed `layer_`, while the inner functions should get their own layer.
    layer_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
        return active.inner->xDelete(active.inner, name, syncDir);
    };
    layer_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
        return active.inner->xAccess(active.inner, name, flags, result);
    };
    layer_.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return active.inner->xFullPathname(active.inner, name, size, out);
    };
    layer_.xRandomness = [](sqlite3_vfs*, int size, char* out) {
        return active.inner->xRandomness(active.inner, size, out);
    };
    layer_.xSleep = [](sqlite3_vfs*, int microseconds) { return active.inner->xSleep(active.inner, microseconds); };
    layer_.xCurrentTime = [](sqlite3_vfs*, double* now) { return active.inner->xCurrentTime(active.inner, now); };
    layer_.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
        return active.inner->xGetLastError(active.inner, size, out);
    };
    layer_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
        return active.inner->xCurrentTimeInt64(active.inner, now);
    };
    // The 1 makes this the default, so connections that name no layer go through it. The
    // destructor does not run when a constructor throws, so `active` is cleared here to let a
    // later layer be created.
    if (sqlite3_vfs_register(&layer_, 1) != SQLITE_OK) {
        active = {};
        throw std::runtime_error("cannot register the failing file layer");
    }
}

FailingFileLayer::~FailingFileLayer() {
    // Comes before the reset because the callbacks dereference `active.inner`.
    sqlite3_vfs_unregister(&layer_);
    active = {};
}

}  // namespace sl::test
