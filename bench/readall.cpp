// readall: the reference for a pass over a folder of pages, as a whole
// process. Reads every regular file whose name holds ".htm" (the default
// listing's pages) once, whole, into one reused buffer, with plain POSIX
// calls, and prints how many files and bytes it read. With -r it does the
// same in every subfolder too (hidden ones left out), as a tree listing
// with titles must.
//
//   readall [-r] DIR

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<char> buffer(1 << 16);
long long files = 0;
long long bytes = 0;

// Reads the pages of the open folder dir (taken over and closed), and of
// its subfolders when recursive.
bool readFolder(int dir, bool recursive)
{
    DIR *listing = ::fdopendir(dir);
    if (!listing) {
        ::close(dir);
        return false;
    }
    std::vector<int> subfolders;
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        if (recursive && entry->d_type == DT_DIR) {
            const int sub = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0)
                subfolders.push_back(sub);
            continue;
        }
        if (!std::strstr(entry->d_name, ".htm"))
            continue;
        const int fd = ::openat(dir, entry->d_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        if (buffer.size() < size_t(st.st_size) + 1)
            buffer.resize(size_t(st.st_size) + 1);
        ssize_t n;
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
            bytes += n;
        ::close(fd);
        ++files;
    }
    ::closedir(listing);
    for (const int sub : subfolders)
        readFolder(sub, true);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const bool recursive = argc == 3 && std::strcmp(argv[1], "-r") == 0;
    if (argc != 2 && !recursive) {
        std::fputs("usage: readall [-r] DIR\n", stderr);
        return 2;
    }
    const char *const path = argv[argc - 1];
    const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || !readFolder(dir, recursive)) {
        std::perror(path);
        return 1;
    }
    std::printf("%lld files, %lld bytes\n", files, bytes);
    return 0;
}
