#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Code/Tool/SecretTool.h"
#include "Scripts/Base/Utf.h"

namespace {

const char* const Key16 = "0123456789abcdef";
const char* const Key24 = "0123456789abcdefGHIJKLMN";
const char* const Key32 = "Vx7qL2pR9tY4wZ8mN3bC6dF1gH5jK0sA";

} // namespace

// Expected texts come from `openssl enc -aes-<bits>-ecb -K <hex key> -nosalt | base64` and `openssl md5`.
TEST(SecretTool, CipherMatchesOpensslCommandLine)
{
    struct Case {
        const char* plain;
        const char* key;
        const char* cipher;
    } cases[] = {
        {"", Key32, "yzp9pfy7dnetpFil1qavAw=="},
        {"hello", Key32, "ERHG0BOXkCCkTB/2gD5+jg=="},
        {"123456789012345", Key32, "GoRih9Y9yD9eugOxF6/5bg=="},
        {"1234567890123456", Key32, "WQhmbpSVAL18NqNZ/kxoxss6faX8u3Z3raRYpdamrwM="},
        {"ABCDEFGHIJKLMNOPABCDEFGHIJKLMNOP", Key32, "cquqXwweKCc2dAWSPaJSEHKrql8MHignNnQFkj2iUhDLOn2l/Lt2d62kWKXWpq8D"},
        {"{\"school\":\"高中\",\"year\":1}", Key32, "6/jgzIHAKc9sEnnepNweq5e7uh7WLsZmDT5QE82F9V0="},
        {"hello", Key16, "Z0x+8454yr2c7JwSWCOmOQ=="},
        {"hello", Key24, "33K3sXoxMPqZqei+D4r2jA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecretTool::RijndaelEncrypt(c.plain, c.key), c.cipher) << c.plain;
        EXPECT_EQ(SecretTool::RijndaelDecrypt(c.cipher, c.key), c.plain) << c.plain;
    }
}

TEST(SecretTool, BlockSizesAndEcbBlocks)
{
    EXPECT_EQ(SecretTool::RijndaelEncrypt("", Key32).size(), 24u);
    EXPECT_EQ(SecretTool::RijndaelEncrypt("123456789012345", Key32).size(), 24u);
    EXPECT_EQ(SecretTool::RijndaelEncrypt("1234567890123456", Key32).size(), 44u);
    // ECB: equal plain blocks give equal cipher blocks. Three blocks are 48 bytes, 64 Base64
    // digits, so six equal blocks show as two equal halves of the text.
    std::string sixBlocks;
    for (int i = 0; i < 6; ++i) sixBlocks += "ABCDEFGHIJKLMNOP";
    const std::string c = SecretTool::RijndaelEncrypt(sixBlocks, Key32);
    EXPECT_EQ(c.substr(0, 64), c.substr(64, 64));
}

TEST(SecretTool, DecipherSkipsBlanksAndLineBreaks)
{
    EXPECT_EQ(SecretTool::RijndaelDecrypt(" ERHG0BOXkCC\r\nkTB/2gD5+\tjg==\n", Key32), "hello");
}

TEST(SecretTool, WrongKeyFailsOrGivesMeaninglessText)
{
    const std::string cipher = SecretTool::RijndaelEncrypt("hello", Key32);
    // Bad padding under this key.
    EXPECT_THROW(SecretTool::RijndaelDecrypt(cipher, "WrongKeyWrongKeyWrongKeyWron1000"), SecretError);
    // This key's garbled block ends in a valid padding byte: its bytes come back as text.
    const std::string garbled = SecretTool::RijndaelDecrypt(cipher, "WrongKeyWrongKeyWrongKeyWron1612");
    EXPECT_NE(garbled.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_TRUE(Velmora::Base::IsValidUtf8(garbled));
}

// Cipher texts of bytes that are not UTF-8, made with the openssl command line: each invalid
// sequence deciphers to one U+FFFD, and nothing fails.
TEST(SecretTool, DecipheredBytesThatAreNotUtf8ReadAsReplacementCharacters)
{
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<const char*, std::string> cases[] = {
        {"eDjqiYRSNAsQRyOmqXgG5Q==", "a" + r + "b"},                       // a \xff b: a byte no sequence starts with
        {"8adPGSj1mrgbLPvMCI39vw==", r},                                   // \xe9\xab: cut off at the end
        {"4vtqhGZz76z9ZnwUtWXbfQ==", r + "x"},                             // \xe9\xab x: cut off before x
        {"fC8N69Bncr5Ti/KJxfFxEw==", r},                                   // \xc0\xaf: overlong
        {"TJD3lmpU849W26BShIg0ew==", r},                                   // \xed\xa0\x80: a surrogate
        {"RyCKlh4JwAZGUANUFoUa9g==", r + r},                               // \x80\x80: two stray trail bytes
        {"oxEed6UQSGwpBIJm8QonIQ==", "\xE9\xAB\x98" + r + "\xE4\xB8\xAD"}, // 高 \xff 中
    };
    for (const auto& [cipher, text] : cases) EXPECT_EQ(SecretTool::RijndaelDecrypt(cipher, Key32), text) << cipher;
}

TEST(SecretTool, BadInputsRaise)
{
    struct Case {
        const char* data;
        const char* key;
    } decipher[] = {
        {"ERHG0BOXkCCkTB/2gD5+jg==", "short"},
        {"ERHG0BOXkCCkTB/2gD5+jg==", "Vx7qL2pR9tY4wZ8mN3bC6dF1gH5jK0s高"}, // 34 UTF-8 bytes
        {"ERHG0BOXkCCkTB/2gD5+jg=", Key32},                                // length not a multiple of 4
        {"ERHG0BOXkCCkTB/2gD5+j!==", Key32},                               // not Base64
        {"ERHG=BOXkCCkTB/2gD5+jg==", Key32},                               // padding inside
        {"aGVsbG8=", Key32},                                               // 5 bytes: not a whole block
        {"", Key32},                                                       // no block at all
    };
    for (const auto& c : decipher) EXPECT_THROW(SecretTool::RijndaelDecrypt(c.data, c.key), SecretError) << c.data;
    EXPECT_THROW(SecretTool::RijndaelEncrypt("hello", "0123456789abcde"), SecretError);
    EXPECT_THROW(SecretTool::RijndaelEncrypt("hello", ""), SecretError);
    // 16 UTF-8 bytes, though fewer characters, is a valid AES-128 key.
    EXPECT_EQ(SecretTool::RijndaelDecrypt(SecretTool::RijndaelEncrypt("x", "高中高中0123"), "高中高中0123"), "x");
}

TEST(SecretTool, InvalidUtf8IsEncipheredAsReplacementCharacter)
{
    const std::string cipher = SecretTool::RijndaelEncrypt("a\xff"
                                                           "b",
                                                           Key32);
    EXPECT_EQ(SecretTool::RijndaelDecrypt(cipher, Key32), "a\xEF\xBF\xBD"
                                                          "b");
}

TEST(SecretTool, Md5MatchesOpensslCommandLine)
{
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"hello", "5d41402abc4b2a76b9719d911017c592"},
        {"高中", "fefa7c8483548820022dd0066bdadacc"},
    };
    for (const auto& c : cases) EXPECT_EQ(SecretTool::Md5Encrypt(c.text), c.digest) << c.text;
}
