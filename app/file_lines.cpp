#include "app/file_lines.h"

#include <cerrno>
#include <cstring>

#include "base/errors.h"

namespace tarvosen {

namespace {

[[noreturn]] void ThrowCannotRead(const std::filesystem::path& path) {
    throw FileError({msg::kCannotReadFile, "Cannot read file \"%1\": %2",
                     {path.string(), std::strerror(errno ? errno : EIO)}});
}

[[noreturn]] void ThrowChanged(const std::filesystem::path& path) {
    throw FileError({msg::kFileChangedWhileRead,
                     "The file \"%1\" changed while it was read; nothing was written.",
                     {path.string()}});
}

}  // namespace

FileLines::FileLines(const std::filesystem::path& path,
                     const std::function<void(std::string_view)>& eachPiece)
    : path_(path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        throw FileError({msg::kCannotOpenFile, "Cannot open file \"%1\": %2",
                         {path.string(), std::strerror(errno)}});
    std::setvbuf(file_, nullptr, _IONBF, 0);  // read in blocks of our own
    // Counted the way the lines are split: a CR followed by LF is one line
    // end, and that LF may come in the next piece.
    std::string piece(1 << 20, '\0');
    std::uint64_t offset = 0;     // of piece[0]
    std::uint64_t lineStart = 0;  // of the line being read
    bool afterCr = false;
    blockStarts_.push_back(0);
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file_);
        if (got == 0) {
            if (std::ferror(file_)) {
                std::fclose(file_);
                file_ = nullptr;
                ThrowCannotRead(path);
            }
            break;
        }
        if (eachPiece) {
            try {
                eachPiece(std::string_view(piece.data(), got));
            } catch (...) {
                std::fclose(file_);
                file_ = nullptr;
                throw;
            }
        }
        const char* bytes = piece.data();
        for (std::size_t i = 0; i < got; ++i) {
            const char c = bytes[i];
            if (c == '\n' && afterCr) {  // the LF of a CR LF
                afterCr = false;
                lineStart = offset + i + 1;
                if (lineCount_ % kBlockLines == 0) blockStarts_.back() = lineStart;
                continue;
            }
            afterCr = false;
            if (c != '\n' && c != '\r') continue;
            afterCr = c == '\r';
            ++lineCount_;
            lineStart = offset + i + 1;
            if (lineCount_ % kBlockLines == 0) blockStarts_.push_back(lineStart);
        }
        offset += got;
    }
    size_ = offset;
    if (lineStart < size_) ++lineCount_;  // a last line without a line end
    if (blockStarts_.size() * kBlockLines > lineCount_ + kBlockLines) blockStarts_.pop_back();
}

FileLines::~FileLines() {
    if (file_) std::fclose(file_);
}

std::string_view FileLines::line(std::size_t i) {
    const std::size_t block = i / kBlockLines;
    Block* held = nullptr;
    for (Block& b : held_)
        if (b.index == block) held = &b;
    if (!held) held = &load(block);
    const std::size_t k = i % kBlockLines;
    const std::size_t begin = k == 0 ? 0 : held->ends[k - 1];
    return std::string_view(held->text).substr(begin, held->ends[k] - begin);
}

FileLines::Block& FileLines::load(std::size_t block) {
    // The older of the two blocks gives way, so the block read before this
    // one stays valid.
    newest_ = 1 - newest_;
    Block& b = held_[newest_];
    b.index = static_cast<std::size_t>(-1);
    const std::uint64_t from = blockStarts_.at(block);
    const std::uint64_t to = block + 1 < blockStarts_.size() ? blockStarts_[block + 1] : size_;
    const std::size_t lines = std::min(kBlockLines, lineCount_ - block * kBlockLines);
    b.text.resize(static_cast<std::size_t>(to - from));
    if (std::fseek(file_, static_cast<long>(from), SEEK_SET) != 0) ThrowCannotRead(path_);
    if (std::fread(b.text.data(), 1, b.text.size(), file_) != b.text.size()) {
        if (std::ferror(file_)) ThrowCannotRead(path_);
        ThrowChanged(path_);
    }
    // The line ends are squeezed out in place, as Workspace::replaceAllBytes does.
    b.ends.clear();
    std::string& t = b.text;
    std::size_t out = 0, start = 0;
    auto keep = [&](std::size_t end) {
        if (out != start) std::memmove(t.data() + out, t.data() + start, end - start);
        out += end - start;
        b.ends.push_back(out);
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c != '\n' && c != '\r') continue;
        keep(i);
        if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) keep(t.size());
    t.resize(out);
    if (b.ends.size() != lines) ThrowChanged(path_);
    b.index = block;
    return b;
}

}  // namespace tarvosen
