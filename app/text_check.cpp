#include "app/text_check.h"

#include <cstdint>
#include <cstring>

namespace tarvosen {

namespace {

bool Between(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// A line in a single-byte encoding (an instrument writing "±" as Latin-1
// 0xB1) is text as long as it holds no control byte: binary data almost always
// does, and such a line is kept byte for byte by every command.
bool IsSingleByteText(std::string_view line) {
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\f' && c != 0x1A) || c == 0x7F)
            return false;
    }
    return true;
}

}  // namespace

bool IsValidGb18030(std::string_view line) {
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };
    while (i < line.size()) {
        const unsigned char c = at(i);
        if (c < 0x80) {
            ++i;
        } else if (!Between(c, 0x81, 0xFE) || i + 1 >= line.size()) {
            return false;
        } else if (Between(at(i + 1), 0x40, 0x7E) || Between(at(i + 1), 0x80, 0xFE)) {
            i += 2;
        } else if (Between(at(i + 1), 0x30, 0x39) && i + 3 < line.size() &&
                   Between(at(i + 2), 0x81, 0xFE) && Between(at(i + 3), 0x30, 0x39)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

namespace {

// Why the bytes of line `lineNumber` (first byte at file offset
// `lineStart`), or a part of it from file offset `from`, are not text.
std::optional<std::string> WhyLineNotText(std::string_view line, std::size_t lineNumber,
                                          std::size_t lineStart, std::size_t from,
                                          const MessageTexts& texts) {
    const std::string number = std::to_string(lineNumber);
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        return texts(msg::kNulByte, "it holds a NUL byte (line %1, byte %2)",
                     {number, std::to_string(from + nul + 1)});
    if (!IsValidUtf8(line) && !IsValidGb18030(line) && !IsSingleByteText(line))
        return texts(msg::kNeitherUtf8NorGb,
                     "its line %1 (from byte %2) holds control bytes and is neither UTF-8 "
                     "nor GB18030 text",
                     {number, std::to_string(lineStart + 1)});
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WhyNotText(std::string_view bytes, const MessageTexts& texts) {
    TextCheck check(texts);
    check.add(bytes);
    return check.finish();
}

void TextCheck::add(std::string_view piece) {
    constexpr std::size_t kLongLine = 1 << 20;
    offsetAfter_ += piece.size();
    while (!why_ && !piece.empty()) {
        const std::size_t lf = piece.find('\n');
        if (lf == std::string_view::npos) {
            pending_.append(piece);
            if (pending_.size() > kLongLine) {
                const std::size_t cr = pending_.rfind('\r');
                if (cr != std::string::npos) {
                    why_ = WhyLineNotText(std::string_view(pending_).substr(0, cr + 1),
                                          lineNumber_, lineStart_, pendingFrom_, texts_);
                    pending_.erase(0, cr + 1);
                    pendingFrom_ += cr + 1;
                }
            }
            return;
        }
        if (pending_.empty()) {
            why_ = WhyLineNotText(piece.substr(0, lf), lineNumber_, lineStart_, lineStart_, texts_);
        } else {
            pending_.append(piece.substr(0, lf));
            why_ = WhyLineNotText(pending_, lineNumber_, lineStart_, pendingFrom_, texts_);
            pending_.clear();
        }
        piece.remove_prefix(lf + 1);
        ++lineNumber_;
        lineStart_ = offsetAfter_ - piece.size();
        pendingFrom_ = lineStart_;
    }
}

std::optional<std::string> TextCheck::finish() {
    if (!why_ && !pending_.empty())
        why_ = WhyLineNotText(pending_, lineNumber_, lineStart_, pendingFrom_, texts_);
    pending_.clear();
    return why_;
}

}  // namespace tarvosen
