#pragma once
// Reads lines one at a time, as the record readers want them, and keeps the
// number of the last line read for messages. It reads anything that has
// lineCount() and line(i) (the workspace, for one) without knowing its type.

#include <cstddef>
#include <string>

namespace tarvosen {

class LineReader {
public:
    // The lines must outlive the reader and stay unchanged while it reads.
    template <class Lines>
    explicit LineReader(const Lines& lines)
        : lines_(&lines), copyLine_([](const void* from, std::size_t i, std::string& line) {
              const Lines& all = *static_cast<const Lines*>(from);
              if (i >= all.lineCount()) return false;
              line.assign(all.line(i));
              return true;
          }) {}

    // Copies the next line into `line`; false after the last line.
    bool next(std::string& line) {
        if (!copyLine_(lines_, lineNumber_, line)) return false;
        ++lineNumber_;
        return true;
    }

    std::size_t lineNumber() const { return lineNumber_; }

private:
    const void* lines_;
    bool (*copyLine_)(const void* lines, std::size_t i, std::string& line);
    std::size_t lineNumber_ = 0;
};

}  // namespace tarvosen
