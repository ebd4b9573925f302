#pragma once
// SDL_image, opened on a thread of its own when the backend starts instead of linked: it brings
// the TIFF, WebP and JPEG libraries and theirs (a dozen), whose binding took a share of every
// start, and nothing needs a picture before the first frame is drawn, which waits for it.
#include <SDL_image.h>

namespace Engine::Sdl {

#define VELMORA_IMG_FUNCTIONS(X) X(Init) X(LoadTyped_RW) X(SavePNG) X(SavePNG_RW) X(SaveJPG_RW)

struct ImageApi {
#define VELMORA_IMG_MEMBER(name) decltype(&::IMG_##name) name = nullptr;
    VELMORA_IMG_FUNCTIONS(VELMORA_IMG_MEMBER)
#undef VELMORA_IMG_MEMBER
};

// Starts opening the library on a worker; only the first call does.
void OpenImageLibrary();
// The library's functions, with PNG and JPEG initialised, once the worker has opened it (opening it
// first if nothing did); nullptr, logged once, when the library is missing or lacks a function.
const ImageApi* ImageLibrary();

} // namespace Engine::Sdl
