#pragma once
// The maker's web server endpoints. The server's address is the setting ServerHostKey, empty by
// default: a build talks to no server until one is configured, and every request that needs it
// is then skipped as failed.
#include <string>

class GameConfig {
public:
    GameConfig() = delete;

    static constexpr const char* ServerHostKey = "GameConfig.ServerHost";

    // The host followed by the endpoint's path; "" when no valid http(s) host is set.
    static std::string SponsorUrl();
    static std::string SaveUrl();
    static std::string RankUrl();

private:
    static std::string Endpoint(const char* path);
};
