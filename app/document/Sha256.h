// Sha256: the SHA-256 digest of a text (FIPS 180-4), for names derived from paths.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Davo {

// The 32-byte digest of the bytes of a text.
std::array<std::uint8_t, 32> Sha256(std::string_view text);
// The same digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);

} // namespace Davo
