#pragma once
// Spent objects of one type kept for reuse, one pool per type. The pool owns what it holds and
// hands each object out whole: an object can be with the pool or with one caller, never both.
// Objects come out as they went in; the pool never resets them.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

template <typename T>
using ObjectEvent = std::function<std::unique_ptr<T>()>;

template <typename T>
class ObjectPool {
public:
    ObjectPool() = default;
    virtual ~ObjectPool() = default;

    // Made on first use; one thread only.
    static ObjectPool& Instance()
    {
        static ObjectPool instance;
        return instance;
    }

    // The most recently returned object (which may be none when a collection returned one), or
    // a new T when the pool is empty.
    std::unique_ptr<T> Alloc() requires std::is_default_constructible_v<T>
    {
        if (_object_stack.empty()) return std::make_unique<T>();
        return Pop();
    }

    // As Alloc(), but an empty pool asks func, or gives none without one.
    std::unique_ptr<T> Alloc(const ObjectEvent<T>& func)
    {
        if (!_object_stack.empty()) return Pop();
        return func ? func() : nullptr;
    }

    void Deloc(std::unique_ptr<T> obj)
    {
        if (obj) _object_stack.push_back(std::move(obj));
    }

    // Takes every element in order, nones included, and leaves the collection empty.
    void Deloc(std::vector<std::unique_ptr<T>>* objs)
    {
        if (!objs) return;
        for (auto& obj : *objs) _object_stack.push_back(std::move(obj));
        objs->clear();
    }

    std::size_t Count() const { return _object_stack.size(); }

private:
    std::unique_ptr<T> Pop()
    {
        auto obj = std::move(_object_stack.back());
        _object_stack.pop_back();
        return obj;
    }

    std::vector<std::unique_ptr<T>> _object_stack;
};
