// readall: the reference for a pass over a folder of pages, as a whole
// process. Reads every regular file whose name holds ".htm" (the default
// listing's pages) once, whole, into one reused buffer, with plain POSIX
// calls, and prints how many files and bytes it read.
//
//   readall DIR

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: readall DIR\n", stderr);
        return 2;
    }
    const int dir = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *listing = dir >= 0 ? ::fdopendir(dir) : nullptr;
    if (!listing) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> buffer(1 << 16);
    long long files = 0;
    long long bytes = 0;
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.' || !std::strstr(entry->d_name, ".htm"))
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
    std::printf("%lld files, %lld bytes\n", files, bytes);
    return 0;
}
