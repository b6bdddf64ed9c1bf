#pragma once
// Saving a file so that a failed save never leaves a half-written one: the
// bytes go to a fresh temporary file beside the target, every write checked,
// are put on the disk, get the permissions of the file they replace and are
// then renamed over the target. On any failure the temporary is removed.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/result.h"

namespace tarvosen {

// `write` puts the bytes into the open temporary and returns false when a
// write failed. A failure's Problem holds the system's reason of the first
// step that failed as its English (SystemReason); the caller names the file
// in its own message. `beforeReplace`,
// when given, runs after the bytes are on the disk and before the rename: an
// exception from it removes the temporary, leaves the target as it was and is
// passed on (a cancelled command stops its save there).
Result<void> SaveAtomically(const std::filesystem::path& target,
                            const std::function<bool(std::FILE*)>& write,
                            const std::function<void()>& beforeReplace = {});

// For a library that writes a file by its name: `fill` writes the temporary
// named by its argument. An exception from `fill` is passed on after the
// temporary is removed.
Result<void> SaveAtomicallyByName(const std::filesystem::path& target,
                                  const std::function<void(const std::filesystem::path&)>& fill);

// The system's reason a failed save carries ("No space left on device").
inline const std::string& SystemReason(const Result<void>& failedSave) {
    return failedSave.problem().message.english;
}

// The same save for bytes that come piece by piece: they go to the
// temporary as they are made, and only commit() puts the file in place.
// Dropped without commit(), the temporary is removed and the target is as it
// was.
class AtomicFileWriter {
public:
    // Failed (nothing open) when no temporary can be made beside `target`.
    Result<void> open(const std::filesystem::path& target);
    // False after the first write that failed; commit() then reports it.
    bool write(const char* bytes, std::size_t size);
    // Flushes and syncs the temporary, runs `beforeReplace` (see
    // SaveAtomically) and renames it over the target.
    Result<void> commit(const std::function<void()>& beforeReplace = {});
    const std::filesystem::path& target() const { return target_; }
    bool isOpen() const { return file_ != nullptr; }

    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

private:
    void discard();

    std::FILE* file_ = nullptr;
    std::filesystem::path target_, temp_;
    std::optional<Problem> failure_;  // the first failed write's
};

}  // namespace tarvosen
