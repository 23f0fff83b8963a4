#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes kept in an anonymous in-memory file that has a path, so loaders that
// open their files by name read fuzz input without touching the disk.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the whole contents; aborts when the file cannot be written,
    // since every later result would be meaningless.
    void assign(const std::uint8_t* data, std::size_t size);
    // A path that opens the current contents from their first byte.
    const std::string& path() const { return name; }

private:
    int fd = -1;
    std::string name;
};
