#pragma once
// A scene's description and those of the templates it names, read and parsed on a worker thread
// ahead of the scene's load, so that the frame thread only builds them when the scene arrives.
// Called from the frame thread only.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::ScenePrefetch {

// Starts reading "Scene/<scene>" and, transitively, every template its nodes name.
void Start(std::string_view scene);
// The parsed description of source if the worker read it and it was not taken before, waiting
// for the worker; else nullopt, and the caller reads it itself (a missing or malformed file is
// left to that reading, so that it is reported as without a prefetch).
std::optional<nlohmann::json> Take(std::string_view source);

} // namespace Engine::ScenePrefetch
