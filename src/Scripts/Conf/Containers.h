#pragma once
// The shapes in which the registry holds its tables. Records are shared, never copied: the tables
// that fill two containers put the same object in both, and a reader may keep a record as long as
// it likes.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Conf/ConfError.h"

namespace Velmora::Conf {

template <typename T>
using Ref = std::shared_ptr<const T>;

// A list table: every row in file order.
template <typename T>
using RecordList = std::vector<Ref<T>>;

// An insertion-ordered map that knows its own name, so that a lookup of a key the table lacks can
// say which container and which key.
template <typename K, typename V>
class ConfMap : public Base::OrderedMap<K, V> {
public:
    explicit ConfMap(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // The value under key; a missing key is a fault of the tables and raises ConfError.
    const V& Get(const K& key) const
    {
        if (const V* v = this->find(key)) return *v;
        throw ConfError(name_ + " has no key " + KeyText(key));
    }

    // The inner container under key, created empty and named after its place when absent.
    V& Inner(const K& key)
    {
        if (V* v = this->find(key)) return *v;
        return this->set(key, V(name_ + "[" + KeyText(key) + "]"));
    }

    static std::string KeyText(const K& key)
    {
        if constexpr (std::is_arithmetic_v<K>) return std::to_string(key);
        else return "\"" + std::string(key) + "\"";
    }

private:
    std::string name_;
};

} // namespace Velmora::Conf
