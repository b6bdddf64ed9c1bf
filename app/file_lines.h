#pragma once
// The lines of a file read from the disk as they are asked for, a block of
// lines at a time, so that a file of any size costs a few blocks of memory.
// Lines end as Workspace::load ends them: at CR LF, LF or a lone CR.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvosen {

class FileLines {
public:
    // Reads the file once to count its lines and note where each block of
    // them begins; `eachPiece`, when given, sees every byte on the way (a
    // digest, the text check) and may throw to stop. Throws FileError.
    FileLines(const std::filesystem::path& path,
              const std::function<void(std::string_view)>& eachPiece = {});
    ~FileLines();
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

    std::size_t size() const { return lineCount_; }
    // Line i (0-based, below size()). The view stays valid while its block
    // is held: at least until a line two blocks further on is asked for.
    // Throws FileError when the file changed since it was counted.
    std::string_view line(std::size_t i);

    static constexpr std::size_t kBlockLines = 8192;

private:
    struct Block {
        std::size_t index = static_cast<std::size_t>(-1);
        std::string text;                // the lines' bytes without their line ends
        std::vector<std::size_t> ends;  // where each line ends in text
    };
    Block& load(std::size_t block);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::size_t lineCount_ = 0;
    std::uint64_t size_ = 0;
    std::vector<std::uint64_t> blockStarts_;  // byte offset of line k * kBlockLines
    Block held_[2];
    int newest_ = 0;
};

}  // namespace tarvosen
