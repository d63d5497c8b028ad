#pragma once

#include <QString>

#include <cstdint>

namespace korvel {

// What a file was like when the program last read or wrote it, to tell
// whether another program changed, replaced or removed it since: its device
// and inode, size and modification time (to the nanosecond). Symbolic links
// are followed.
struct FileStamp
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &) const = default;
};

} // namespace korvel
