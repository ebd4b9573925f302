#pragma once
// The built-in word list service ("pbz"): a main list from the shipped resource "words", replaced
// by the document fetched from its "url" when the host answers 200 (a failed fetch keeps the
// shipped words), and an extra list from the resource "extra" (one word a line). CheckWord
// reports the first listed word that a text contains.
#include <functional>
#include <string>

#include "SDK/Base/PbzHandler.h"
#include "SDK/Chnl/WordDocument.h"
#include "SDK/Chnl/WordSet.h"

namespace Talvek::SDK {

class TlvPbzHandler : public PbzHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    bool CheckWord(const std::string& info, std::string& word) override;
    // Replaces the main list with the words of a word-list document. A document from which no
    // list can be read (no markers in order, a list that is not Base64) is logged and leaves the
    // list empty; the game's name filter, WordControl, keeps its words on such a reply instead.
    void Parse(const std::string& data) override;

    const WordSet& exist_datas() const { return _exist_datas; }
    const WordSet& extra_datas() const { return _extra_datas; }

protected:
    // A full list is large: the fetched document is read off the frame thread.
    Engine::Routine Take(std::string data) override;
    std::size_t MaxReply() const override { return WordDocument::MaxBytes; }

private:
    static WordSet Read(const std::string& document);
    void Replace(const std::function<WordSet()>& read);

    WordSet _exist_datas;
    WordSet _extra_datas;
};

} // namespace Talvek::SDK
