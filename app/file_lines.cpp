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

// Finds line ends fast: the next CR and the next LF are each looked for
// with memchr and kept until passed, so a text with only one of them is not
// searched again and again for the other.
class LineEnds {
public:
    explicit LineEnds(const char* end) : end_(end) {}
    // The first CR or LF at or after p, or the end; p never moves back.
    const char* next(const char* p) {
        if (!cr_ || cr_ < p) cr_ = Find(p, '\r');
        if (!lf_ || lf_ < p) lf_ = Find(p, '\n');
        return cr_ < lf_ ? cr_ : lf_;
    }

private:
    const char* Find(const char* p, char c) const {
        const void* found = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
        return found ? static_cast<const char*>(found) : end_;
    }
    const char* end_;
    const char* cr_ = nullptr;
    const char* lf_ = nullptr;
};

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
        const char* const end = bytes + got;
        const char* p = bytes;
        if (afterCr && *p == '\n') {  // the LF of a CR LF that ended the last piece
            ++p;
            lineStart = offset + 1;
            if (lineCount_ % kBlockLines == 0) blockStarts_.back() = lineStart;
        }
        afterCr = false;
        LineEnds ends(end);
        for (const char* lineEnd = ends.next(p); lineEnd != end; lineEnd = ends.next(p)) {
            ++lineCount_;
            if (*lineEnd == '\r') {
                if (lineEnd + 1 == end)
                    afterCr = true;
                else if (lineEnd[1] == '\n')
                    ++lineEnd;
            }
            p = lineEnd + 1;
            lineStart = offset + static_cast<std::uint64_t>(p - bytes);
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
    LineEnds ends(t.data() + t.size());
    for (std::size_t i = ends.next(t.data()) - t.data(); i < t.size();
         i = ends.next(t.data() + start) - t.data()) {
        keep(i);
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) keep(t.size());
    t.resize(out);
    if (b.ends.size() != lines) ThrowChanged(path_);
    b.index = block;
    return b;
}

}  // namespace tarvosen
