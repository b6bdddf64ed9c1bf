#pragma once
// Saving a file so that a failed save never leaves a half-written one: the
// bytes go to a fresh temporary file beside the target, every write checked,
// are put on the disk, get the permissions of the file they replace and are
// then renamed over the target. On any failure the temporary is removed.

#include <cstdio>
#include <filesystem>
#include <functional>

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

}  // namespace tarvosen
