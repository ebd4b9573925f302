#pragma once
// The icon download of a list row: the image at an http(s) address, fetched once, decoded and
// cached in the row's record. Failures are logged after the row's prefixes and leave the
// placeholder square.
#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Routine.h"
#include "SDK/Chnl/LinkData.h"

namespace Engine {
class Component;
class Image;
} // namespace Engine

namespace Talvek::SDK {

// The longest icon downloaded: a row's icon is a small picture.
inline constexpr std::size_t MaxIconBytes = 512 * 1024;

struct IconPrefix {
    const char* fail;  // the client's error text follows
    const char* error; // another status than 200 follows
};

// Draws the icon in image, or the placeholder square without one.
void ShowIcon(Engine::Image* image, const IconSprite& icon);

// A routine for the row component; sets cache, a member of record (kept alive meanwhile), and
// shows it in image when the download gives a picture.
Engine::Routine IconLoad(const Engine::Component& row, std::shared_ptr<const void> record, IconSprite& cache,
                         Engine::Image* image, std::string address, IconPrefix prefix);

} // namespace Talvek::SDK
