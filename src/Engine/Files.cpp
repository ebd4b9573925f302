/*
 * Maps names to paths inside one data directory and reads, replaces, tests and deletes the files
 * there. Read, Write, Exists and Delete all pass the name through Resolve first, and a refused
 * name ends the call before a file is touched. Write fills a temporary sibling and renames it over
 * the target; RemoveStaleTemporaries recognises the same name pattern to sweep what an interrupted
 * write left. The sweep would also match a write in progress, so it has to run before writing
 * begins.
 */
#include "Engine/Files.h"

#include "Engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

// A temporary of Write is the target's name, this mark and six characters of mkstemp; one left
// behind by a kill is removed at the next start.
constexpr const char* kTempMark = ".tmp-";

bool IsTempTail(std::string_view tail)
{
    return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// name.tmp-XXXXXX, or name.XXXXXX beside an existing name (the form of earlier builds).
bool IsStaleTemporary(const fs::path& file)
{
    const std::string name = file.filename().string();
    // A shorter name has no room for a head before the tail, and size() - 6 would wrap around.
    if (name.size() <= 6 || !IsTempTail(std::string_view(name).substr(name.size() - 6))) return false;
    const std::string_view head = std::string_view(name).substr(0, name.size() - 6);
    const std::string_view mark = kTempMark;
    // "a.sav.tmp-x1Y2z3" matches without looking for "a.sav", which may not exist yet if its first
    // write was cut short.
    if (head.size() > mark.size() && head.ends_with(mark)) return true;
    // "a.sav.x1Y2z3" counts only when "a.sav" is a regular file beside it, since an ordinary
    // six-letter extension looks the same.
    if (head.size() < 2 || !head.ends_with('.')) return false;
    std::error_code ec;
    return fs::is_regular_file(file.parent_path() / std::string(head.substr(0, head.size() - 1)), ec);
}

fs::path HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

fs::path ChooseDirectory()
{
    if (const char* env = std::getenv("VELMORA_DATA"); env && *env) return env;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "velmora";
    const fs::path home = HomeDirectory();
    if (home.empty()) return fs::current_path() / "velmora-data";
    return home / ".local" / "share" / "velmora";
}

// Reads errno when called, so call it before another system call can overwrite the value.
std::string ErrnoText() { return std::strerror(errno); }

void Fail(std::string_view what, const fs::path& path, std::string_view why)
{
    Log(LogLevel::Error, std::string(what) + " " + path.string() + ": " + std::string(why));
}

bool WriteAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than offered: if 4096 of 10000 go out, the next round offers the
    // remaining 5904.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is only durable once the folder holding the new name is on disk.
bool SyncDirectory(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

fs::path DataDirectory()
{
    std::error_code ec;
    fs::path dir = fs::absolute(ChooseDirectory(), ec).lexically_normal();
    // "/data/velmora/" has an empty last component, and Resolve's comparison expects the form
    // without it.
    if (!dir.has_filename()) dir = dir.parent_path(); // a trailing "/"
    fs::create_directories(dir, ec);
    if (ec) Fail("cannot create data directory", dir, ec.message());
    return dir;
}

std::optional<fs::path> Resolve(std::string_view name)
{
    const fs::path dir = DataDirectory();
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        Log(LogLevel::Error, "refused data file name: empty or holding NUL");
        return std::nullopt;
    }
    // An absolute name replaces dir in this join, so the check below has to cover it as well.
    const fs::path full = (dir / fs::path(name)).lexically_normal();
    const fs::path rel = full.lexically_relative(dir);
    // With "/d/v" as the directory, "../x" gives "../x" and "s/.." gives "."; both are refused, as
    // is "s/", which names no file. The comparison works on text, so a file that does not exist
    // yet resolves too.
    if (rel.empty() || rel == "." || *rel.begin() == ".." || !full.has_filename()) {
        Log(LogLevel::Error, "refused data file name outside the data directory: " + std::string(name));
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> Read(std::string_view name)
{
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    // A missing file is an ordinary answer and is not logged.
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream bytes;
    // An empty file sets failbit on bytes, not on in, so it is returned as an empty string and not
    // as a failure.
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        Fail("cannot read", *path, "read failed");
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool Write(std::string_view name, std::string_view bytes)
{
    const auto path = Resolve(name);
    if (!path) return false;
    const fs::path folder = path->parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Fail("cannot create folder", folder, ec.message());
        return false;
    }

    // Kept in the target's folder because rename cannot cross file systems. mkstemp overwrites the
    // X's in place, so temp then holds the real name for rename and unlink.
    std::string temp = TemporaryName(*path, "XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Fail("cannot create temporary file for", *path, ErrnoText());
        return false;
    }
    // Flushed before the rename, or a power loss could leave the new name pointing at incomplete
    // content.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Fail("cannot write", *path, why);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename has already happened, so a failed folder flush is logged but the write still
    // counts as done.
    if (!SyncDirectory(folder)) Fail("cannot flush folder", folder, ErrnoText());
    return true;
}

bool Exists(std::string_view name)
{
    const auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool Delete(std::string_view name)
{
    const auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
    // remove returns false without an error for a missing file, so the error code decides, not the
    // return value.
    if (ec) {
        Fail("cannot delete", *path, ec.message());
        return false;
    }
    return true;
}

fs::path TemporaryName(const fs::path& target, std::string_view tail)
{
    return target.string() + kTempMark + std::string(tail);
}

int RemoveStaleTemporaries()
{
    const fs::path root = DataDirectory();
    std::error_code ec;
    // Collected first and deleted afterwards, so the walk does not run over a tree that is
    // changing.
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsStaleTemporary(it->path())) stale.push_back(it->path());
    int removed = 0;
    for (const fs::path& file : stale) {
        if (fs::remove(file, ec)) ++removed;
        else if (ec) Fail("cannot delete", file, ec.message());
    }
    if (removed > 0) Log(LogLevel::Norm, "removed " + std::to_string(removed) + " unfinished temporary files");
    return removed;
}

} // namespace Engine::Files
