#pragma once
// Word-list documents for the tests of both word readers (the name filter and the platform list).
#include <string>
#include <vector>

namespace WordDocs {

// List texts that are not strict Base64; a lenient decoder takes some of them, as an empty list or
// as some bytes.
inline const std::vector<std::string> NotBase64 = {
    "====", "    ", "@@@@", "QUJD\n", "QU=J", "=QUJ", "A===", "QUJD=", "Q", "QUI", "QU J", "QUJ\x80", "QU-_",
};

inline std::string Document(const std::string& list) { return "{\"data\":\"" + list + "\"}"; }

} // namespace WordDocs
