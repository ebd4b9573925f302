#pragma once
// Text resources shipped with the game, under the resource root (res/ of the install). A
// resource is named without extension ("Config/school_param", "sdk.flow"): the loader tries the
// name with ".json", then ".txt", then as it stands.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Resources {

// The root: the environment variable VELMORA_RES when set, else "res" beside the program, else
// "res" in the working directory.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);

// The resource's bytes, or nothing when no such resource exists. Names that would leave the
// root (absolute, or holding "..") are refused.
std::optional<std::string> LoadText(std::string_view name);
// The file a resource name resolves to, if any.
std::optional<std::filesystem::path> Resolve(std::string_view name);

} // namespace Engine::Resources
