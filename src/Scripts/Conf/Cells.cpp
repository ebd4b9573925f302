/*
 * Turns the cells of a table row into typed values and reports every bad cell it detects as a
 * ConfError naming the key. Required and RequiredArray settle presence and shape, then Convert
 * runs the conversion and translates its errors. The optional readers test only whether the key is
 * present and hand the rest to the mandatory ones. Paired builds a map from two arrays with the
 * same helpers.
 */
#include "Scripts/Conf/Cells.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "Scripts/Conf/ConfError.h"

namespace Velmora::Conf::Cells {
namespace {

// Returns a reference into the row, so the result is good only while the row lives. Missing and
// null give different messages.
const Base::Value& Required(const Table& row, std::string_view key)
{
    const Base::Value* v = Base::Find(row, key);
    if (!v) throw ConfError(std::string(key), "missing");
    if (v->is_null()) throw ConfError(std::string(key), "null");
    return *v;
}

const Base::Value& RequiredArray(const Table& row, std::string_view key)
{
    const Base::Value& v = Required(row, key);
    if (!v.is_array()) throw ConfError(std::string(key), "not an array: " + v.dump());
    return v;
}

// Runs a conversion and turns its ValueError into a ConfError for this key.
template <typename F>
auto Convert(std::string_view key, F&& convert)
{
    try {
        return convert();
    } catch (const Base::ValueError& e) {
        // Only ValueError is translated; other exceptions pass through unchanged.
        throw ConfError(std::string(key), e.what());
    }
}

// Integer cells hold JSON integers nearly always: those in range are taken as they stand; every
// other form (text, float, bool, out of range) goes the strict general way and fails alike.
int ToInt(const Base::Value& v)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                           high = std::numeric_limits<std::int32_t>::max();
    if (v.is_number_integer()) {
        // Unsigned values also count as integers, so they are split off first and compared as
        // unsigned. 3000000000 is above 2147483647 and falls through to ValueToInt32.
        if (v.is_number_unsigned()) {
            if (const auto u = v.get<std::uint64_t>(); u <= static_cast<std::uint64_t>(high))
                return static_cast<int>(u);
        } else if (const auto i = v.get<std::int64_t>(); i >= low && i <= high) {
            return static_cast<int>(i);
        }
    }
    return Base::ValueToInt32(v);
}

// The read function converts one value, which lets the int and float maps share the pairing and
// its error handling.
template <typename V, typename Read>
ConfMap<int, V> Paired(const Table& row, std::string_view keysKey, std::string_view valuesKey, std::string name,
                       Read read)
{
    const Base::Value& keys = RequiredArray(row, keysKey);
    const Base::Value& values = RequiredArray(row, valuesKey);
    // Surplus keys are allowed and never converted: keys [1, 2, 3] with values [10, 20] give 1 to
    // 10 and 2 to 20.
    if (keys.size() < values.size())
        throw ConfError(std::string(keysKey), "holds " + std::to_string(keys.size()) + " keys for " +
                                                  std::to_string(values.size()) + " values of \"" +
                                                  std::string(valuesKey) + "\"");
    ConfMap<int, V> map(std::move(name));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A bad key is blamed on keysKey and a bad value on valuesKey, so the error points at the
        // right array.
        const int k = Convert(keysKey, [&] { return ToInt(keys[i]); });
        map.set(k, Convert(valuesKey, [&] { return read(values[i]); }));
    }
    return map;
}

} // namespace

bool Has(const Table& row, std::string_view key) { return Base::Find(row, key) != nullptr; }

int Int(const Table& row, std::string_view key)
{
    const Base::Value& v = Required(row, key);
    return Convert(key, [&] { return ToInt(v); });
}

float Float(const Table& row, std::string_view key)
{
    const Base::Value& v = Required(row, key);
    return Convert(key, [&] { return Base::ValueToFloat(v); });
}

std::string Text(const Table& row, std::string_view key)
{
    const Base::Value& v = Required(row, key);
    return Convert(key, [&] { return Base::ValueToText(v); });
}

std::vector<int> IntList(const Table& row, std::string_view key)
{
    const Base::Value& list = RequiredArray(row, key);
    std::vector<int> out;
    out.reserve(list.size());
    // One bad item fails the whole list, while an empty array gives an empty list.
    for (const auto& item : list) out.push_back(Convert(key, [&] { return ToInt(item); }));
    return out;
}

std::string TextOr(const Table& row, std::string_view key, std::string_view fallback)
{
    // Presence decides, not content: a key holding null reaches Text and fails there instead of
    // taking the fallback.
    return Has(row, key) ? Text(row, key) : std::string(fallback);
}

std::optional<std::string> OptionalText(const Table& row, std::string_view key)
{
    if (!Has(row, key)) return std::nullopt;
    return Text(row, key);
}

int IntOr(const Table& row, std::string_view key, int fallback) { return Has(row, key) ? Int(row, key) : fallback; }

ConfMap<int, int> PairedInts(const Table& row, std::string_view keysKey, std::string_view valuesKey, std::string name)
{
    return Paired<int>(row, keysKey, valuesKey, std::move(name), [](const Base::Value& v) { return ToInt(v); });
}

ConfMap<int, float> PairedFloats(const Table& row, std::string_view keysKey, std::string_view valuesKey,
                                 std::string name)
{
    return Paired<float>(row, keysKey, valuesKey, std::move(name),
                         [](const Base::Value& v) { return Base::ValueToFloat(v); });
}

} // namespace Velmora::Conf::Cells
