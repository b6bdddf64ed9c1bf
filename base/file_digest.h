#pragma once
// SHA-256 of bytes and files, and the record of the files a workspace was
// loaded from, so that a result can name what it was built from.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvosen {

// The SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// The same digest of bytes given piece by piece (a file read in blocks).
class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    std::string hex();  // ends the digest

private:
    alignas(8) unsigned char state_[128];  // the hash library's context
};

// A file the workspace was built from: its name (without folders) and the
// SHA-256 of its bytes as they were read.
struct SourceFile {
    std::string name;
    std::string sha256;
};

}  // namespace tarvosen
