#pragma once
// A start-up that cannot go on (a configuration table or the platform configuration is faulty):
// the reason goes to the error log and on screen, and the program quits once the player has had
// time to read it. No game ever starts on a faulty configuration.
#include <string>

namespace Engine {
class Component;
class Text;
} // namespace Engine

constexpr float StartFailureSeconds = 8.0f;
// The player's line when the platform layer cannot start (SdkError).
constexpr const char* PlatformFailureTitle = "平台配置错误，游戏无法启动。";

// title is the player's line; detail names what failed (resource, row, key). text may be null.
void ShowStartFailure(Engine::Component& owner, Engine::Text* text, const std::string& title,
                      const std::string& detail);
