/*
 * Keeps two word sets and tells whether a text contains a listed word. Init fills both from
 * shipped resources, then starts a fetch. The reply reaches Take, which decodes it on another
 * thread and hands the result to Replace, while Parse does the same work in place.
 */
#include "SDK/Chnl/TlvPbzHandler.h"

#include <exception>

#include "Engine/OffFrame.h"
#include "Engine/Resources.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {

void TlvPbzHandler::Init(const Velmora::Base::Table& args)
{
    _extra_datas.Clear();
    url = Arg(args, "url");
    if (auto words = Engine::Resources::LoadText("words")) Parse(*words);
    if (auto extra = Engine::Resources::LoadText("extra")) {
        std::size_t start = 0;
        while (start <= extra->size()) {
            std::size_t end = extra->find('\n', start);
            // The last line needs no newline: for "a\nb" (size 3) the second pass takes end = 3
            // and then sets start to 4, which ends the loop.
            if (end == std::string::npos) end = extra->size();
            // Lines may end in CRLF when the list was edited on another system.
            const std::size_t stop = end > start && (*extra)[end - 1] == '\r' ? end - 1 : end;
            _extra_datas.Add(extra->substr(start, stop - start));
            start = end + 1;
        }
    }
    StartCoroutine(Get(url));
}

WordSet TlvPbzHandler::Read(const std::string& document)
{
    WordSet words;
    for (std::string& word : WordDocument::DocumentWords(document)) words.Add(std::move(word));
    return words;
}

void TlvPbzHandler::Replace(const std::function<WordSet()>& read)
{
    // Cleared first, so that an exception from read leaves an empty set and not the previous
    // words.
    _exist_datas.Clear();
    try {
        _exist_datas = read();
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("[TlvPbzHandler] word list not read; the main list is empty: ") + ex.what());
    }
}

void TlvPbzHandler::Parse(const std::string& data)
{
    Replace([&data] { return Read(data); });
}

Engine::Routine TlvPbzHandler::Take(std::string data)
{
    // The text moves into the closure, so the worker owns what it reads and touches no member.
    std::future<WordSet> read = Engine::OffFrame([data = std::move(data)] { return Read(data); });
    Engine::WaitUntil done = Engine::Done(read);
    co_await done;
    // An exception thrown by Read on the worker comes out of get() here, inside the try block of
    // Replace.
    Replace([&read] { return read.get(); });
}

bool TlvPbzHandler::CheckWord(const std::string& info, std::string& word)
{
    word.clear();
    // The main set is searched first, so its word is the one reported when both sets match.
    for (const WordSet* set : {&_exist_datas, &_extra_datas}) {
        if (const std::string* found = set->FindIn(info)) {
            word = *found;
            return true;
        }
    }
    return false;
}

} // namespace Talvek::SDK
