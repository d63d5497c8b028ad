/*
 * Takes a file's stamp with one stat call; an empty path or a failed call gives the default stamp,
 * with exists false, so two absent files compare equal.
 */
#include "filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace korvel {

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = std::uint64_t(st.st_dev);
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.size = std::int64_t(st.st_size);
    stamp.modifiedSeconds = std::int64_t(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = std::int64_t(st.st_mtim.tv_nsec);
    return stamp;
}

} // namespace korvel
