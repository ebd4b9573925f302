/*
 * Keeps the pairs in a vector, which gives the order, and a hash index from each key to its
 * position in that vector, which gives fast lookup. Lookups go through find; set and erase change
 * both containers together, because a stale position would make find return another key's value.
 */
#pragma once
// A map that enumerates in the order its keys were first inserted. Assigning to a present key
// replaces the value and keeps its place.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmora::Base {

// Iterators, and the pointers and references handed out for values, are those of the vector:
// adding or erasing a key can invalidate them. The key in an iterated pair is not const, but it
// must not be changed, as the index would still hold the old one.
template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear()
    {
        items_.clear();
        index_.clear();
    }

    bool contains(const K& key) const { return index_.count(key) != 0; }

    V* find(const K& key)
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* find(const K& key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }

    V& at(const K& key)
    {
        if (V* v = find(key)) return *v;
        throw std::out_of_range("key not present");
    }
    const V& at(const K& key) const
    {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("key not present");
    }

    // Inserts or replaces; a replaced key keeps its position.
    V& set(const K& key, V value)
    {
        if (V* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        // The new pair's position is the size before the append.
        index_.emplace(key, items_.size());
        items_.emplace_back(key, std::move(value));
        return items_.back().second;
    }

    // The value under key, default-constructed and appended when absent.
    V& operator[](const K& key)
    {
        if (V* v = find(key)) return *v;
        return set(key, V{});
    }

    bool erase(const K& key)
    {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t pos = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
        // Later pairs have moved down one place: erasing position 0 of three turns positions 1 and
        // 2 into 0 and 1. This visits the whole index, so erasing takes time proportional to the
        // map's size.
        for (auto& [k, p] : index_)
            if (p > pos) --p;
        return true;
    }

private:
    std::vector<value_type> items_;
    std::unordered_map<K, std::size_t> index_;
};

} // namespace Velmora::Base
