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

    // What ties this device's current save slot to its score uploads and its rank on the server:
    // the device's unique identifier, "-", the current slot number (-1 before a slot is chosen).
    // The score upload and the ranking request both send it as "user_key".
    static std::string UserKey();

private:
    static std::string Endpoint(const char* path);
};
