#pragma once
// Md5Digest: the RFC 1321 message digest of a byte string, which the services' signed requests
// need; it protects nothing of ours.
#include <array>
#include <cstdint>
#include <string_view>

class Md5Digest {
public:
    static std::array<std::uint8_t, 16> Of(std::string_view bytes);
};
