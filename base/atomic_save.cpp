#include "base/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace tarvosen {

namespace fs = std::filesystem;

namespace {

// The reason errno gives, as the Problem of a failed save.
Problem SystemFailure() {
    return FailureOf({0, std::strerror(errno), {}});
}

// A fresh temporary beside the target, opened for writing: an existing file
// is never opened over. -1 with errno set when none can be made.
int CreateTemporary(const fs::path& target, fs::path& temp) {
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::random_device rd;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = dir / ("." + target.filename().string() + "." + std::to_string(rd() % 1000000) +
                      ".part");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

void KeepPermissions(int fd, const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) (void)::fchmod(fd, existing.st_mode & 07777);
}

// Records the reason of the first step that fails.
class Steps {
  public:
    bool operator()(bool ok) {
        if (!ok && !failure_) failure_ = SystemFailure();
        return ok;
    }
    Result<void> result(const fs::path& temp) const {
        if (!failure_) return {};
        std::error_code ignored;
        fs::remove(temp, ignored);
        return *failure_;
    }

  private:
    std::optional<Problem> failure_;
};

// Puts the file's data on the disk (EINVAL: a file that cannot be synced,
// such as a device, has nothing to put there).
bool Sync(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

}  // namespace

Result<void> SaveAtomically(const fs::path& target, const std::function<bool(std::FILE*)>& write,
                            const std::function<void()>& beforeReplace) {
    fs::path temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) return SystemFailure();
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        Problem failure = SystemFailure();
        ::close(fd);
        std::error_code ignored;
        fs::remove(temp, ignored);
        return failure;
    }
    KeepPermissions(fd, target);
    Steps step;
    bool ok = step(write(f));
    ok = step(std::fflush(f) == 0) && ok;
    ok = ok && step(Sync(fileno(f)));
    ok = step(std::fclose(f) == 0) && ok;
    if (ok && beforeReplace) {
        try {
            beforeReplace();
        } catch (...) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw;
        }
    }
    ok = ok && step(std::rename(temp.c_str(), target.c_str()) == 0);
    return step.result(temp);
}

Result<void> SaveAtomicallyByName(const fs::path& target,
                                  const std::function<void(const fs::path&)>& fill) {
    fs::path temp;
    int fd = CreateTemporary(target, temp);
    if (fd < 0) return SystemFailure();
    ::close(fd);
    try {
        fill(temp);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    Steps step;
    fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = step(fd >= 0);
    if (ok) {
        KeepPermissions(fd, target);
        ok = step(Sync(fd));
        ::close(fd);
    }
    ok = ok && step(std::rename(temp.c_str(), target.c_str()) == 0);
    return step.result(temp);
}

Result<void> AtomicFileWriter::open(const fs::path& target) {
    discard();
    const int fd = CreateTemporary(target, temp_);
    if (fd < 0) return SystemFailure();
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        Problem failure = SystemFailure();
        ::close(fd);
        std::error_code ignored;
        fs::remove(temp_, ignored);
        return failure;
    }
    // A large buffer: results are written a line at a time.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    KeepPermissions(fd, target);
    target_ = target;
    failure_.reset();
    return {};
}

bool AtomicFileWriter::write(const char* bytes, std::size_t size) {
    if (!file_ || failure_) return false;
    if (std::fwrite(bytes, 1, size, file_) == size) return true;
    failure_ = SystemFailure();
    return false;
}

Result<void> AtomicFileWriter::commit(const std::function<void()>& beforeReplace) {
    if (!file_) return FailureOf({0, "no file is open", {}});
    Steps step;
    bool ok = !failure_;  // a write that failed is reported below
    ok = step(std::fflush(file_) == 0) && ok;
    ok = ok && step(Sync(fileno(file_)));
    ok = step(std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok && beforeReplace) {
        try {
            beforeReplace();
        } catch (...) {
            std::error_code ignored;
            fs::remove(temp_, ignored);
            throw;
        }
    }
    ok = ok && step(std::rename(temp_.c_str(), target_.c_str()) == 0);
    if (failure_) {
        std::error_code ignored;
        fs::remove(temp_, ignored);
        return *failure_;
    }
    return step.result(temp_);
}

void AtomicFileWriter::discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ignored;
    fs::remove(temp_, ignored);
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

}  // namespace tarvosen
