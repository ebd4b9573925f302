#include "SDK/Chnl/WordSet.h"

namespace Talvek::SDK {

void WordSet::Add(std::string word)
{
    // An empty word would be found in every text.
    if (word.empty()) return;
    if (seen_.insert(word).second) order_.push_back(std::move(word));
}

void WordSet::Clear()
{
    order_.clear();
    seen_.clear();
}

const std::string* WordSet::FindIn(std::string_view info) const
{
    for (const std::string& word : order_)
        if (info.find(word) != std::string_view::npos) return &word;
    return nullptr;
}

} // namespace Talvek::SDK
