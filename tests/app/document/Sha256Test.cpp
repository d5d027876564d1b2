// SHA-256 against the examples of FIPS 180-4 and the padding boundaries.
#include "app/document/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha256Test, PublishedAndBoundaryDigests)
{
    const struct
    {
        std::string text;
        const char* digest;
        const char* note;
    } rows[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "FIPS 180-4 one block"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "empty message"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", "FIPS 180-4 two blocks"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
         "one million 'a'"},
        // From an independent implementation: the last lengths whose padding fits one block, and
        // the first that needs a second, and a whole block.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318", "55 bytes"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a", "56 bytes"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb", "64 bytes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(Davo::Sha256Hex(row.text), row.digest);
    }
    EXPECT_EQ(Davo::Sha256("abc")[0], 0xba);
    EXPECT_EQ(Davo::Sha256("abc")[31], 0xad);
}

} // namespace
