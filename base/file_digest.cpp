#include "base/file_digest.h"

#include <nettle/sha2.h>

namespace tarvosen {

static_assert(sizeof(sha256_ctx) <= 128 && alignof(sha256_ctx) <= 8);

Sha256::Sha256() {
    sha256_init(reinterpret_cast<sha256_ctx*>(state_));
}

void Sha256::add(std::string_view bytes) {
    sha256_update(reinterpret_cast<sha256_ctx*>(state_), bytes.size(),
                  reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 digest;
    digest.add(bytes);
    return digest.hex();
}

std::string Sha256::hex() {
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(reinterpret_cast<sha256_ctx*>(state_), SHA256_DIGEST_SIZE, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * SHA256_DIGEST_SIZE);
    for (const std::uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace tarvosen
