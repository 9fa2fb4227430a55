#pragma once

#include <sqlite3.h>

namespace sl::test {

/// The file operations a FailingFileLayer can make fail.
enum class FileOperation {
    Open,   // opening the database or one of its companions
    Read,   // reading file contents
    Write,  // writing, truncating, syncing, and mapping the shared index (which grows it on disk)
    Lock,   // taking a file or shared-index lock
};

/// While alive, the default SQLite file layer answers every `operation` with `resultCode`, as a failing
/// disk, a full disk, a denied permission or a lock held elsewhere would, and passes all else to the
/// layer it replaced. One at a time; every connection opened through it must be closed before it dies.
class FailingFileLayer {
public:
    FailingFileLayer(FileOperation operation, int resultCode);
    ~FailingFileLayer();
    FailingFileLayer(const FailingFileLayer&) = delete;
    FailingFileLayer& operator=(const FailingFileLayer&) = delete;

private:
    sqlite3_vfs layer_{};
};

}  // namespace sl::test
