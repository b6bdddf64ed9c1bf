#pragma once
// The text workspace: the lines shown in the main window's editor, kept as
// bytes exactly as loaded or received (instrument data are 8-bit text in any
// code page). The editor decodes them only for display.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvosen {

class AtomicFileWriter;
class FileLines;

// Told about every change so a view (the editor) can follow the lines.
class WorkspaceObserver {
public:
    virtual ~WorkspaceObserver() = default;
    virtual void linesAppended(std::size_t first, std::size_t count) = 0;
    virtual void workspaceReset() = 0;  // cleared or replaced as a whole
};

class Workspace;

// An indexed view of the workspace's lines, for iterating without
// copying them. Valid until the workspace next changes.
class WorkspaceLines {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        iterator() = default;
        iterator(const Workspace* lines, std::size_t i) : lines_(lines), i_(i) {}
        std::string_view operator*() const;
        iterator& operator++() { ++i_; return *this; }
        iterator operator++(int) { auto old = *this; ++i_; return old; }
        bool operator==(const iterator& o) const { return i_ == o.i_; }

    private:
        const Workspace* lines_ = nullptr;
        std::size_t i_ = 0;
    };
    using const_iterator = iterator;
    using value_type = std::string_view;

    explicit WorkspaceLines(const Workspace& lines) : lines_(&lines) {}
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const;
    iterator begin() const { return {lines_, 0}; }
    iterator end() const { return {lines_, size()}; }

private:
    const Workspace* lines_;
};

// The lines are kept in one byte buffer with the end offset of each line, so
// a text of tens of millions of short lines (a drawing of a million points)
// costs its bytes plus one offset per line, not a string object per line.
//
// On the command line a workspace may instead read its lines from the file
// as they are asked for (openFile), or send the lines appended to it
// straight to the file they are for (streamTo): then a conversion of any size
// needs a few blocks of memory.
class Workspace {
public:
    Workspace();
    ~Workspace();
    // A copy of lines held in memory (a window command's worker gets one);
    // lines on the disk or on their way to it throw std::logic_error.
    Workspace(const Workspace& other);
    Workspace& operator=(const Workspace&) = delete;
    Workspace(Workspace&& other) noexcept;

    std::size_t lineCount() const;
    bool empty() const { return lineCount() == 0; }
    // The view is valid until the workspace next changes (for lines read
    // from a file: while the line's block is held, see FileLines::line).
    // Throws std::out_of_range for a line that is not there, and
    // std::logic_error for lines already streamed to their file.
    std::string_view line(std::size_t i) const {
        if (!file_ && !sink_ && i < ends_.size()) {
            const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
            return std::string_view(text_).substr(begin, ends_[i] - begin);
        }
        return lineElsewhere(i);
    }
    // The lines without copying them; valid until the workspace next changes.
    WorkspaceLines view() const { return WorkspaceLines(*this); }
    // A copy of the lines, for small texts and checks.
    std::vector<std::string> lines() const;

    void append(std::string_view line);
    // Makes room for `count` lines of `bytes` bytes in all, so a long
    // conversion does not move its text again and again while it appends.
    void reserve(std::size_t count, std::size_t bytes = 0);
    void clear();
    void replaceAll(const std::vector<std::string>& lines);
    // Replaces all lines with these bytes, split as load splits a file.
    void replaceAllBytes(std::string bytes);
    // Takes the other workspace's lines over and leaves it empty.
    void takeFrom(Workspace& other);

    // Replaces all lines with the file's lines. Lines end at CR LF, LF or a
    // lone CR; a final line end does not start another line. Throws FileError.
    void load(const std::filesystem::path& path);

    // Writes every line followed by CR LF. The text goes to a temporary file
    // beside the target that is then renamed over it, so a failed save never
    // leaves a half-written file. Throws FileError. `beforeReplace`, when
    // given, runs between writing and renaming; what it throws stops the save
    // with the target untouched and the temporary removed.
    void save(const std::filesystem::path& path,
              const std::function<void()>& beforeReplace = {}) const;

    // Replaces all lines with the file's lines, which stay on the disk and
    // are read as they are asked for. `eachPiece` sees every byte once (see
    // FileLines). Throws FileError; the workspace is unchanged then.
    void openFile(const std::filesystem::path& path,
                  const std::function<void(std::string_view)>& eachPiece = {});
    // Empties the workspace; the lines appended from now on are written to a
    // temporary beside `path` as they come, and save(path) puts it in place.
    // Throws FileError when no temporary can be made there.
    void streamTo(const std::filesystem::path& path);
    // True while appended lines go to their file rather than into memory.
    bool streaming() const { return sink_ != nullptr; }

    void setObserver(WorkspaceObserver* observer) { observer_ = observer; }

private:
    std::string_view lineElsewhere(std::size_t i) const;
    void dropFileAndSink();

    std::string text_;               // every line's bytes, one after another
    std::vector<std::size_t> ends_;  // where each line ends in text_
    std::unique_ptr<FileLines> file_;          // the lines, when read from a file
    std::unique_ptr<AtomicFileWriter> sink_;   // where appended lines go, when streaming
    std::size_t streamedLines_ = 0;
    WorkspaceObserver* observer_ = nullptr;
};

inline std::size_t WorkspaceLines::size() const { return lines_->lineCount(); }
inline std::string_view WorkspaceLines::operator[](std::size_t i) const { return lines_->line(i); }
inline std::string_view WorkspaceLines::iterator::operator*() const { return lines_->line(i_); }

// Splits bytes into lines the way Workspace::load does.
std::vector<std::string> SplitLines(std::string_view bytes);

// Writes a file through a temporary sibling renamed over the target.
// Throws FileError naming the path on any failure and removes the temporary.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; throws FileError naming the path.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace tarvosen
