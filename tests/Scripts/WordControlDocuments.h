#pragma once
// Word-list documents for the tests of both word readers (the name filter and the platform list).
#include <cstddef>
#include <string>
#include <vector>

#include "Scripts/Base/Base64.h"

namespace WordDocs {

// List texts that are not strict Base64; a lenient decoder takes some of them, as an empty list or
// as some bytes. Those with line breaks or tabs are of a length a group of four allows, so that
// only the blanks refuse them.
inline const std::vector<std::string> NotBase64 = {
    "====",
    "    ",
    "@@@@",
    "QUJD\n",
    "QU=J",
    "=QUJ",
    "A===",
    "QUJD=",
    "Q",
    "QUI",
    "QU J",
    "QUJ\x80",
    "QU-_",
    "QUJD\r\n\r\n",
    "QU\r\nJD\r\n",
    "\tQUJDQU=",
    "QUJDQUJD\n\n\n\n",
};

inline std::string Document(const std::string& list) { return "{\"data\":\"" + list + "\"}"; }

// A document of exactly size bytes (16 or more) whose list holds word first, then one long word of
// filler; blanks after the closing marker make up what a Base64 group cannot.
inline std::string SizedDocument(std::size_t size, const std::string& word)
{
    const std::size_t room = size - Document("").size();
    const std::size_t bytes = room / 4 * 3;
    const std::string list = Velmora::Base::EncodeBase64(word + "|" + std::string(bytes - word.size() - 1, 'x'));
    return Document(list) + std::string(room - list.size(), ' ');
}

} // namespace WordDocs
