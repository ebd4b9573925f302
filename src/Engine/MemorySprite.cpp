/*
 * Turns encoded picture bytes into textures held in one process-wide map, under generated names
 * that share a prefix. FromBytes adds an entry and hands out its handle, whose destructor removes
 * it, so Find answers only while that handle lives. One mutex guards the decoder, the map and the
 * name counter.
 */
#include "Engine/MemorySprite.h"

#include <map>
#include <mutex>
#include <utility>

#include "Engine/Log.h"

namespace Engine {
namespace {

constexpr std::string_view Prefix = "memory:";

struct Registry {
    std::mutex lock;
    std::shared_ptr<IImageDecoder> decoder;
    std::map<std::string, Texture2D, std::less<>> pictures;
    std::uint64_t next = 1;
};

Registry& Reg()
{
    static Registry registry;
    return registry;
}

} // namespace

std::shared_ptr<const MemorySprite> MemorySprite::FromBytes(std::string_view bytes)
{
    Registry& r = Reg();
    std::shared_ptr<IImageDecoder> decoder;
    {
        // The lock covers only the copy: a slow decode then blocks no Find, and the copied pointer
        // keeps the decoder alive if InstallDecoder replaces it meanwhile.
        std::lock_guard guard(r.lock);
        decoder = r.decoder;
    }
    std::optional<Texture2D> picture = decoder ? decoder->Decode(bytes, MaxSide) : std::nullopt;
    if (!picture) {
        Log(LogLevel::Warn, "picture of " + std::to_string(bytes.size()) + " bytes refused: not a PNG or JPEG up to " +
                                std::to_string(MaxSide) + "x" + std::to_string(MaxSide));
        return nullptr;
    }
    const int w = picture->width(), h = picture->height();
    std::lock_guard guard(r.lock);
    std::string name = std::string(Prefix) + std::to_string(r.next++);
    r.pictures.emplace(name, std::move(*picture));
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<const MemorySprite>(new MemorySprite(std::move(name), w, h));
}

MemorySprite::~MemorySprite()
{
    Registry& r = Reg();
    std::lock_guard guard(r.lock);
    if (auto it = r.pictures.find(name_); it != r.pictures.end()) r.pictures.erase(it);
}

const Texture2D* MemorySprite::Find(std::string_view name)
{
    Registry& r = Reg();
    std::lock_guard guard(r.lock);
    auto it = r.pictures.find(name);
    // Map nodes do not move, so the pointer survives other insertions and erasures, but not the
    // end of its own handle.
    return it == r.pictures.end() ? nullptr : &it->second;
}

bool MemorySprite::IsMemoryName(std::string_view name) { return name.starts_with(Prefix); }

std::shared_ptr<IImageDecoder> MemorySprite::InstallDecoder(std::shared_ptr<IImageDecoder> decoder)
{
    Registry& r = Reg();
    std::lock_guard guard(r.lock);
    return std::exchange(r.decoder, std::move(decoder));
}

} // namespace Engine
