#pragma once
// The text cipher of saves and the word cache (AES-ECB with PKCS#7 padding, Base64 text) and the
// MD5 digest that signs word-check requests. Keys belong to the callers.
#include <stdexcept>
#include <string>
#include <string_view>

// Raised for a key of the wrong length and for a cipher text that does not decipher.
class SecretError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecretTool {
public:
    SecretTool() = delete;

    // The key's UTF-8 bytes are the AES key: 16, 24 or 32 bytes. Invalid UTF-8 in data is
    // enciphered as U+FFFD, so that every cipher text this writes deciphers again.
    static std::string RijndaelEncrypt(std::string_view data, std::string_view key);
    // Blanks and line breaks in the Base64 text are skipped. Raises SecretError when the text is
    // not Base64, not whole blocks, or not padded under this key. Deciphered bytes that are not
    // UTF-8 read as U+FFFD, one for each invalid sequence.
    static std::string RijndaelDecrypt(std::string_view data, std::string_view key);
    // 32 lower-case hexadecimal digits.
    static std::string Md5Encrypt(std::string_view data);
    // Runs the cipher library's one-time set-up (its configuration and providers) on a worker, so
    // that the first decryption (the word cache, in the main scene's first frame) finds it done.
    static void Prepare();
};
