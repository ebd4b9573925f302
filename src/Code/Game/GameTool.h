#pragma once
// Static tools for a game built on the save-data framework: enciphered files in the data
// directory, the installation's user code, UI sizes, random draws (plain and weighted), the
// codec that stores save-data objects under a key of a table, and sequence filters.
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Code/Data/DataTool.h"
#include "Code/Game/SaveData.h"
#include "Scripts/Base/SafeMath.h"

namespace Engine {
class GameObject;
}

// Makes a new element for a decoder, or none to leave the entry out.
template <typename T>
using GameInstnsEvent = std::function<std::shared_ptr<T>()>;
template <typename T>
using GameCheckEvent = std::function<bool(const T&)>;
// A weight below 1 excludes the item.
template <typename T>
using GameWeightEvent = std::function<std::int32_t(const T&)>;

template <typename T>
concept SaveDataType = std::derived_from<T, SaveData>;

namespace GameToolDetail {

// The element type of the object collections the codec handles.
template <typename C>
struct Elements;
template <typename T>
struct Elements<std::vector<std::shared_ptr<T>>> {
    using type = T;
};
template <typename T>
struct Elements<std::set<std::shared_ptr<T>>> {
    using type = T;
};
template <typename T>
struct Elements<std::map<std::int32_t, std::shared_ptr<T>>> {
    using type = T;
};
template <typename T>
struct Elements<std::map<std::string, std::shared_ptr<T>>> {
    using type = T;
};

template <typename C>
inline constexpr bool IsMap = false;
template <typename K, typename V>
inline constexpr bool IsMap<std::map<K, V>> = true;

} // namespace GameToolDetail

class GameTool {
public:
    GameTool() = delete;

    using Table = Velmora::Base::Table;
    using Value = Velmora::Base::Value;

    // The plain text of "<name>.txt" in the data directory, or nothing when there is no such
    // file. Raises when it cannot be read or does not decipher under key, and for a name that
    // would lead outside the data directory.
    static std::optional<std::string> LoadFile(std::string_view name, std::string_view key);
    // Enciphers first, then replaces the file atomically; raises on failure.
    static void SaveFile(std::string_view name, std::string_view key, std::string_view data);

    // Device code, package name and user number, joined by "_". Draws a number on first use.
    static std::string UserCode();
    // Draws and stores a new user number, 10000 to 99998.
    static std::string NewUser();

    // The element's own relative size when positive, else its size within its parent's.
    static float GetXsize(const Engine::GameObject* form);
    static float GetYsize(const Engine::GameObject* form);

    // [min, max) for ints (min when max <= min); [min, max] for floats.
    static std::int32_t Random(std::int32_t min, std::int32_t max);
    static float Random(float min, float max);

    // One pick with chances proportional to the weights; the element type's default when no
    // item weighs 1 or more. Weights must add up to less than 2^31; a larger total wraps.
    template <std::ranges::input_range Items, typename T = std::ranges::range_value_t<Items>>
    static T Random(const Items& items, const std::type_identity_t<GameWeightEvent<T>>& calcer)
    {
        Pool<T> pool = Gather<T>(items, calcer);
        if (pool.total == 0) return T{};
        std::int32_t r = Random(0, pool.total);
        for (std::size_t i = 0; i < pool.weights.size(); ++i) {
            if (r < pool.weights[i]) return pool.items[i];
            r -= pool.weights[i];
        }
        return T{};
    }

    // Up to count distinct picks in the order drawn, each among the items not yet picked.
    template <std::ranges::input_range Items, typename T = std::ranges::range_value_t<Items>>
    static std::vector<T> Random(const Items& items, std::int32_t count,
                                 const std::type_identity_t<GameWeightEvent<T>>& calcer)
    {
        Pool<T> pool = Gather<T>(items, calcer);
        std::vector<T> result;
        if (pool.total < 1) return result;
        while (static_cast<std::int64_t>(result.size()) < count) {
            std::int32_t r = Random(0, pool.total);
            for (std::size_t i = 0; i < pool.weights.size(); ++i) {
                if (r < pool.weights[i]) {
                    result.push_back(std::move(pool.items[i]));
                    pool.total = Velmora::Base::WrapSub(pool.total, pool.weights[i]);
                    pool.items.erase(pool.items.begin() + static_cast<std::ptrdiff_t>(i));
                    pool.weights.erase(pool.weights.begin() + static_cast<std::ptrdiff_t>(i));
                    if (pool.total < 1) return result;
                    break;
                }
                r -= pool.weights[i];
            }
        }
        return result;
    }

    // Restores an existing object from table; nothing when either is absent.
    template <SaveDataType T>
    static void Decode(const Table* table, T* info)
    {
        if (table && info) info->Init(*table);
    }
    // A new object restored from table, or none when table is absent.
    template <SaveDataType T>
    requires std::default_initializable<T>
    static void Decode(const Table* table, std::shared_ptr<T>& info)
    {
        info.reset();
        if (!table) return;
        info = std::make_shared<T>();
        info->Init(*table);
    }
    // The same from the table under key (absent when missing or not a table).
    template <SaveDataType T>
    static void Decode(const Table* table, std::string_view key, T* info)
    {
        if (info) Decode(Sub(table, key), info);
    }
    template <SaveDataType T>
    requires std::default_initializable<T>
    static void Decode(const Table* table, std::string_view key, std::shared_ptr<T>& info)
    {
        Decode(Sub(table, key), info);
    }

    // Collections of objects: a list or set from a list of packed tables, a map from int or text
    // from a table of them. func makes each element; an element whose entry is not a table keeps
    // what func made; an int key that does not parse skips the entry without asking func.
    // Existing collection (pointer): nothing when absent, else emptied and refilled.
    template <typename Collection, typename T = typename GameToolDetail::Elements<Collection>::type>
    static void Decode(const Table* table, std::string_view key, const std::type_identity_t<GameInstnsEvent<T>>& func,
                       Collection* target)
    {
        if (!target) return;
        target->clear();
        Fill(table, key, func, *target);
    }
    // Output collection (reference): always a new collection, then filled.
    template <typename Collection, typename T = typename GameToolDetail::Elements<Collection>::type>
    static void Decode(const Table* table, std::string_view key, const std::type_identity_t<GameInstnsEvent<T>>& func,
                       Collection& target)
    {
        target = Collection{};
        Fill(table, key, func, target);
    }

    // Stores info's packed table under key; nothing when table or info is absent.
    template <SaveDataType T>
    static void Encode(Table* table, std::string_view key, const T* info)
    {
        if (table && info) (*table)[std::string(key)] = info->Pack();
    }
    // Stores the packed collection under key. An absent element raises std::invalid_argument,
    // and table is then left without the new value.
    template <typename Collection, typename T = typename GameToolDetail::Elements<Collection>::type>
    static void Encode(Table* table, std::string_view key, const Collection* items)
    {
        if (!table || !items) return;
        Value packed = GameToolDetail::IsMap<Collection> ? Value::object() : Value::array();
        for (const auto& entry : *items) {
            const auto& element = ElementOf(entry);
            if (!element)
                throw std::invalid_argument("GameTool.Encode: absent element under \"" + std::string(key) + "\"");
            if constexpr (GameToolDetail::IsMap<Collection>) packed[KeyText(entry.first)] = element->Pack();
            else packed.push_back(element->Pack());
        }
        (*table)[std::string(key)] = std::move(packed);
    }

    // The items that pass, in order; every item when checker is empty.
    template <std::ranges::input_range Items, typename T = std::ranges::range_value_t<Items>>
    static std::vector<T> Check(const Items& items, const std::type_identity_t<GameCheckEvent<T>>& checker)
    {
        std::vector<T> result;
        for (const auto& item : items)
            if (!checker || checker(item)) result.push_back(item);
        return result;
    }
    // Whether some item passes, stopping at the first; with an empty checker, whether there is any.
    template <std::ranges::input_range Items, typename T = std::ranges::range_value_t<Items>>
    static bool Exist(const Items& items, const std::type_identity_t<GameCheckEvent<T>>& checker)
    {
        for (const auto& item : items)
            if (!checker || checker(item)) return true;
        return false;
    }

private:
    template <typename T>
    struct Pool {
        std::vector<std::int32_t> weights;
        std::vector<T> items;
        std::int32_t total = 0;
    };

    template <typename T, typename Items>
    static Pool<T> Gather(const Items& items, const GameWeightEvent<T>& calcer)
    {
        Pool<T> pool;
        for (const auto& item : items) {
            if (!calcer) throw std::invalid_argument("GameTool.Random: no weight callback");
            const std::int32_t weight = calcer(item);
            if (weight < 1) continue;
            pool.weights.push_back(weight);
            pool.items.push_back(item);
            pool.total = Velmora::Base::WrapAdd(pool.total, weight);
        }
        return pool;
    }

    static const Table* Sub(const Table* table, std::string_view key)
    {
        const Table* sub = nullptr;
        DataTool::ParseTable(table, key, sub);
        return sub;
    }

    template <typename K, typename V>
    static const V& ElementOf(const std::pair<const K, V>& entry)
    {
        return entry.second;
    }
    template <typename V>
    static const V& ElementOf(const V& element)
    {
        return element;
    }

    static std::string KeyText(std::int32_t key) { return std::to_string(key); }
    static const std::string& KeyText(const std::string& key) { return key; }
    static std::optional<std::int32_t> KeyOf(const std::string& text, std::int32_t*)
    {
        return Velmora::Base::ParseInt32(text);
    }
    static std::optional<std::string> KeyOf(const std::string& text, std::string*) { return text; }

    // Asks func for an element and restores it from entry when that is a table.
    template <typename T, typename Store>
    static void Restore(const Value& entry, const GameInstnsEvent<T>& func, Store&& store)
    {
        if (!func) throw std::invalid_argument("GameTool.Decode: no element factory");
        std::shared_ptr<T> element = func();
        if (!element) return;
        if (entry.is_object()) element->Init(entry);
        store(std::move(element));
    }

    template <typename T>
    static void Add(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> e)
    {
        list.push_back(std::move(e));
    }
    template <typename T>
    static void Add(std::set<std::shared_ptr<T>>& set, std::shared_ptr<T> e)
    {
        set.insert(std::move(e));
    }

    template <typename Collection, typename T>
    static void Fill(const Table* table, std::string_view key, const GameInstnsEvent<T>& func, Collection& target)
    {
        if constexpr (GameToolDetail::IsMap<Collection>) {
            const Table* raw = Sub(table, key);
            if (!raw) return;
            for (auto it = raw->begin(); it != raw->end(); ++it) {
                auto k = KeyOf(it.key(), static_cast<typename Collection::key_type*>(nullptr));
                if (!k) continue;
                Restore(it.value(), func, [&](std::shared_ptr<T> e) { target.insert_or_assign(*k, std::move(e)); });
            }
        } else {
            const Velmora::Base::List* raw = nullptr;
            DataTool::ParseList(table, key, raw);
            if (!raw) return;
            for (const Value& entry : *raw)
                Restore(entry, func, [&](std::shared_ptr<T> e) { Add(target, std::move(e)); });
        }
    }
};
