/*
 * Hands a web address or the path of a shipped document to an external opener program. Open
 * accepts only what IsWebAddress passes, while OpenDocument turns other names into a file address
 * under the resource root. Both end in Spawn, which starts the process and leaves the waiting to a
 * detached thread. The opener's name is one static string shared by all calls.
 */
#include "Engine/Url.h"

#include "Engine/Log.h"
#include "Engine/Resources.h"

#include <filesystem>
#include <optional>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; it is passed on so that the opener inherits the
// environment.
extern char** environ;

namespace Engine::Url {
namespace {

std::string& Opener()
{
    static std::string opener = "xdg-open";
    return opener;
}

// Only text is folded to lower case, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Starts the opener with the address as its one argument.
bool Spawn(std::string address)
{
    // posix_spawnp takes non-const argument strings, hence the local copies whose data() is
    // writable and null-terminated.
    std::string program = Opener();
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // The error number is the return value, not errno. A zero means only that the process was
    // started; its later exit status is not examined.
    if (rc != 0) {
        Log(LogLevel::Error, "cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Reap the opener whenever it ends, so that it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends, so it is repeated on EINTR.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

bool IsWebAddress(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    // Something must stand where the host belongs; a scheme followed directly by a path, query or
    // fragment is refused.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Open(std::string_view url)
{
    if (!IsWebAddress(url)) {
        Log(LogLevel::Warn, "refused to open an address that is not http or https: " + std::string(url));
        return false;
    }
    return Spawn(std::string(url));
}

bool OpenDocument(std::string_view target)
{
    if (IsWebAddress(target)) return Spawn(std::string(target));
    // Resources refuses names that would leave the resource root.
    const auto file = target.empty() ? std::nullopt : Resources::Resolve("Docs/" + std::string(target));
    // An empty target also ends here, as it would otherwise name the Docs folder itself.
    if (!file) {
        Log(LogLevel::Warn, "no document to open for '" + std::string(target) + "'");
        return false;
    }
    // A file address needs an absolute path, while the resolved one may be relative to the working
    // directory.
    return Spawn("file://" + std::filesystem::absolute(*file).string());
}

void SetOpener(std::string program) { Opener() = std::move(program); }

} // namespace Engine::Url
