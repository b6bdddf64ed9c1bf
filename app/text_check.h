#pragma once
// Whether a file's bytes are text the editor can show: no NUL byte, and each
// line valid UTF-8, valid GB18030 (the two encodings the editor decodes) or
// free of control bytes (single-byte text, shown with stand-ins for the bytes
// the editor cannot decode).

#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "i18n/message_catalogue.h"

namespace tarvosen {

// Why `bytes` are not text ("it holds a NUL byte (line 1, byte 9)", "its line
// 3 (from byte 120) holds control bytes and is neither UTF-8 nor GB18030
// text"), or
// nothing when they are, in the language of `texts`. Lines end at LF; a CR or
// Ctrl-Z is text.
std::optional<std::string> WhyNotText(std::string_view bytes, const MessageTexts& texts = {});

// The same check of bytes that come piece by piece (a file read in blocks).
// A line is checked once its LF has come; a line longer than a megabyte is
// checked up to its last CR so far (no multi-byte character holds a CR).
class TextCheck {
public:
    explicit TextCheck(MessageTexts texts = {}) : texts_(texts) {}
    void add(std::string_view piece);
    // Why the bytes so far are not text; checks the last line.
    std::optional<std::string> finish();

private:
    void checkLine(std::string_view line);

    MessageTexts texts_;
    std::string pending_;        // the start of the line not ended yet
    std::size_t lineNumber_ = 1;
    std::size_t lineStart_ = 0;  // its first byte's offset in the file
    std::size_t pendingFrom_ = 0;  // the offset of pending_[0]
    std::size_t offsetAfter_ = 0;  // of the end of the bytes added
    std::optional<std::string> why_;
};

// True when `line` is valid GB18030 (one-, two- and four-byte sequences).
bool IsValidGb18030(std::string_view line);

}  // namespace tarvosen
