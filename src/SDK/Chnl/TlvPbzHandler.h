#pragma once
// The built-in word list service ("pbz"): a main list from the shipped resource "words", replaced
// by the document fetched from its "url", and an extra list from the resource "extra" (one word a
// line). CheckWord reports the first listed word that a text contains.
#include <string>

#include "SDK/Base/PbzHandler.h"
#include "SDK/Chnl/WordSet.h"

namespace Talvek::SDK {

class TlvPbzHandler : public PbzHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    bool CheckWord(const std::string& info, std::string& word) override;
    // Replaces the main list from a word-list document; a document without the markers, or whose
    // list is not Base64 (logged), leaves it empty.
    void Parse(const std::string& data) override;

    const WordSet& exist_datas() const { return _exist_datas; }
    const WordSet& extra_datas() const { return _extra_datas; }

private:
    WordSet _exist_datas;
    WordSet _extra_datas;
};

} // namespace Talvek::SDK
