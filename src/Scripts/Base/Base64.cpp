/*
 * Wraps OpenSSL's block functions with the checks and length corrections they leave to the caller.
 * Decoding validates the whole text before OpenSSL sees it, then cuts off the padding bytes;
 * encoding bounds the input so that the result's length fits an int.
 */
#include "Scripts/Base/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Velmora::Base {
namespace {

bool IsDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::optional<std::string> DecodeBase64(std::string_view text)
{
    // EVP_DecodeBlock itself skips blanks and takes "=" for a zero digit anywhere, so the text is
    // checked first.
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // "=" is no digit, so one before the trailing run fails here; "====" fails on its count of 4.
    // An empty text passes and decodes to an empty string.
    if (padding > 2 || !std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsDigit))
        return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // For "QQ==" n is 3 and padding 2, leaving the single byte "A".
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes that the padding stands in for.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string EncodeBase64(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3) throw std::length_error("Base64: text too long");
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes but does not count: one
    // input byte needs 5 here and returns 4.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace Velmora::Base
