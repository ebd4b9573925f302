#pragma once
// Forbidden words in the order they were first added; a word added again keeps its first place.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Talvek::SDK {

class WordSet {
public:
    void Add(std::string word);
    void Clear();
    std::size_t Count() const { return order_.size(); }
    const std::vector<std::string>& Words() const { return order_; }
    // The first word, in set order, that info holds as an exact substring; nullptr when none.
    const std::string* FindIn(std::string_view info) const;

private:
    std::vector<std::string> order_;
    std::unordered_set<std::string> seen_;
};

} // namespace Talvek::SDK
