#pragma once

// What the import floors share: the files of a folder in name order, and the
// 28 value lines of each read as raw bytes, without any conversion rule.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace FloorFiles {

inline std::vector<std::filesystem::path> inFolder(const char *folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Calls `value(index, bytes, length)` for each value line of the file, index 0 to 27.
template <class Value>
void forEachValue(const std::filesystem::path &file, Value value)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t pos = 0;
    for (int line = 0; line < 30 && pos < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        const std::size_t length = end - pos - (end > pos && bytes[end - 1] == '\r' ? 1 : 0);
        if (line >= 2)
            value(line - 2, bytes.data() + pos, length);
        pos = end + 1;
    }
}

} // namespace FloorFiles
