/*
 * Enciphers and deciphers text with AES-ECB, carries the cipher text as Base64, and makes MD5
 * digests in hexadecimal. Both directions check the key through CipherFor and then share
 * RunCipher, which reports a failed cipher call as false so that each caller can raise its own
 * SecretError. Plain text passes through Utf8Text on its way in and on its way out, so both sides
 * deal in valid UTF-8.
 */
#include "Code/Tool/SecretTool.h"

#include <climits>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <openssl/evp.h>

#include "Scripts/Base/Base64.h"
#include "Scripts/Base/Utf.h"

namespace {

using Bytes = std::vector<unsigned char>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The length of the key alone picks the cipher: 16 bytes give AES-128, 24 give AES-192 and 32 give
// AES-256.
const EVP_CIPHER* CipherFor(std::string_view key)
{
    switch (key.size()) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: throw SecretError("SecretTool: key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
}

const unsigned char* BytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// OpenSSL counts in int; anything near that size is refused rather than truncated.
int CheckedLength(std::size_t size)
{
    // Half of INT_MAX also leaves room for the padding, so written + tail cannot overflow an int.
    if (size > INT_MAX / 2) throw SecretError("SecretTool: text too long");
    return static_cast<int>(size);
}

// One pass of AES-ECB with PKCS#7 padding in the given direction; false when the padding (or the
// cipher itself) fails.
bool RunCipher(std::string_view key, const unsigned char* in, std::size_t size, bool encrypt, Bytes& out)
{
    const EVP_CIPHER* cipher = CipherFor(key);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw SecretError("SecretTool: cannot create a cipher context");
    const int length = CheckedLength(size);
    // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; one spare block is enough
    // in either direction. The final resize cuts the buffer to what was written.
    out.resize(size + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, BytesOf(key), nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &written, in, length) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return false;
    out.resize(static_cast<std::size_t>(written + tail));
    return true;
}

bool IsBase64Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Each invalid sequence becomes one U+FFFD, as the toolkit's UTF-8 reader reads it.
std::string Utf8Text(std::string_view bytes)
{
    return Velmora::Base::IsValidUtf8(bytes) ? std::string(bytes)
                                             : Velmora::Base::ToUtf8(Velmora::Base::CodePoints(bytes));
}

std::string DecodeBase64(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsBase64Blank(c)) clean += c;
    std::optional<std::string> bytes = Velmora::Base::DecodeBase64(clean);
    if (!bytes) throw SecretError("SecretTool: cipher text is not Base64");
    return std::move(*bytes);
}

} // namespace

std::string SecretTool::RijndaelEncrypt(std::string_view data, std::string_view key)
{
    // The result is dropped; the call is here to refuse a bad key before any work is done on the
    // text.
    CipherFor(key);
    const std::string plain = Utf8Text(data);
    Bytes cipherBytes;
    if (!RunCipher(key, BytesOf(plain), plain.size(), true, cipherBytes))
        throw SecretError("SecretTool: encipher failed");
    return Velmora::Base::EncodeBase64(
        std::string_view(reinterpret_cast<const char*>(cipherBytes.data()), cipherBytes.size()));
}

std::string SecretTool::RijndaelDecrypt(std::string_view data, std::string_view key)
{
    CipherFor(key);
    const std::string cipherBytes = DecodeBase64(data);
    // Padding makes even an empty text one full block, so a valid cipher text has at least 16
    // bytes.
    if (cipherBytes.empty() || cipherBytes.size() % 16 != 0)
        throw SecretError("SecretTool: cipher text is not a whole number of blocks");
    Bytes plain;
    if (!RunCipher(key, BytesOf(cipherBytes), cipherBytes.size(), false, plain))
        throw SecretError("SecretTool: bad padding (wrong key or damaged text)");
    // Bytes that are not UTF-8 (mostly a wrong key whose last block happened to end in valid
    // padding) come back as text with U+FFFD; the callers' own reading of the text refuses it.
    return Utf8Text(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

std::string SecretTool::Md5Encrypt(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 gives 16 bytes, which the loop below writes as 32 digits, high half first: the byte 0x0A
    // becomes "0a".
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw SecretError("SecretTool: MD5 unavailable");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0F];
    }
    return out;
}

void SecretTool::Prepare()
{
    // The static future makes the work start once, however often this is called. Holding it also
    // matters: the future of std::async waits in its destructor, so a temporary one would block
    // the caller here. An exception on the worker stays in the future, as nothing calls get.
    static const std::future<void> prepared = std::async(std::launch::async, [] {
        const unsigned char block[16] = {};
        Bytes out;
        // One block serves as key and data, since 16 bytes is a length CipherFor accepts; the
        // output is thrown away.
        RunCipher(std::string_view(reinterpret_cast<const char*>(block), sizeof block), block, sizeof block, true, out);
    });
}
