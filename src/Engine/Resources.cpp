/*
 * Finds the resource root once, on first use, and maps resource names to files below it. LoadText
 * relies on Resolve, which checks the name before touching the disk. Missing files and refused
 * names both come back as an empty optional.
 */
#include "Engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine::Resources {
namespace {

std::filesystem::path FindRoot()
{
    if (const char* env = std::getenv("VELMORA_RES"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the program's folder: /opt/game/bin/app tries /opt/game/bin, /opt/game, then
        // /opt, and takes the first that holds res/Config.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::is_directory(dir / "res" / "Config", ec)) return dir / "res";
    }
    return std::filesystem::current_path(ec) / "res";
}

std::filesystem::path& RootRef()
{
    static std::filesystem::path root = FindRoot();
    return root;
}

bool IsSafeName(std::string_view name)
{
    // Joining an absolute name to the root would discard the root.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

} // namespace

const std::filesystem::path& Root() { return RootRef(); }

void SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::optional<std::filesystem::path> Resolve(std::string_view name)
{
    if (!IsSafeName(name)) return std::nullopt;
    std::error_code ec;
    for (const char* ext : {".json", ".txt", ""}) {
        // The extension is appended, not replaced, so "sdk.flow" becomes "sdk.flow.json" and keeps
        // its own dot part.
        auto p = Root() / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view name)
{
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace Engine::Resources
