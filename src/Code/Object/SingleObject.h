#pragma once
// One shared object of a type, made on first use.
template <typename T>
class SingleObject {
public:
    static T& Instance()
    {
        static T instance;
        return instance;
    }
};
