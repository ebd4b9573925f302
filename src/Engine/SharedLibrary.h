#pragma once
// A shared library opened when it is first needed instead of linked. The large libraries only some
// runs use (the video decoder, sound, web requests) bring dozens of others with them, and binding
// those at every start cost more than the rest of the start together. A library stays loaded
// until the process ends unless it is closed.
#include <string>

namespace Engine {

class SharedLibrary {
public:
    // Opens the library by its soname; when it cannot be opened, Error() says why.
    explicit SharedLibrary(const std::string& soname);

    // Points fn at the library's function of that name. A missing one (or a library that did not
    // open) leaves fn null and Error() set, so a table is bound in full before Error() is checked.
    template <typename Fn>
    void Bind(Fn*& fn, const char* name)
    {
        fn = reinterpret_cast<Fn*>(Symbol(name));
    }

    // Lets go of the library (the system unmaps it and what only it brought once nothing else
    // holds them); the functions bound from it must not be called after.
    void Close();

    // Empty while the library is open and every function bound so far was found.
    const std::string& Error() const { return error_; }

private:
    void* Symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace Engine
