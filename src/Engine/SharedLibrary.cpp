/*
 * Wraps the dynamic loader and keeps the first failure as text, so later failed lookups leave it
 * in place.
 */
#include "Engine/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

SharedLibrary::SharedLibrary(const std::string& soname) : soname_(soname)
{
    handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : soname + " cannot be opened";
    }
}

void SharedLibrary::Close()
{
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::Symbol(const char* name)
{
    // Reached after a failed open or after Close; error_ is left as it was.
    if (!handle_) return nullptr;
    void* address = dlsym(handle_, name);
    if (!address && error_.empty()) error_ = soname_ + " has no " + name;
    return address;
}

} // namespace Engine
