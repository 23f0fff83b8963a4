/*
 * Holds one memfd for the object's life. Its /proc path stays the same while assign refills it,
 * and is valid only until the destructor closes the descriptor.
 */
#include "MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

MemoryFile::MemoryFile() : fd(memfd_create("tarnwick-fuzz", 0)), name()
{
    if (fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    name = "/proc/self/fd/" + std::to_string(fd);
}

MemoryFile::~MemoryFile()
{
    close(fd);
}

void MemoryFile::assign(const std::uint8_t* data, std::size_t size)
{
    // Dropping the old bytes first keeps a shorter input from ending in the last one's tail.
    if (ftruncate(fd, 0) != 0) {
        std::perror("ftruncate");
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) {
            std::perror("pwrite");
            std::abort();
        }
        done += static_cast<std::size_t>(n);
    }
}
