#pragma once
// The privacy policy and the service agreement, opened from the title screen and the settings.
#include <string>

// name is "privacy" or "service": the channel's address when its host set one, otherwise the
// document shipped with the game. No shell is started.
void OpenPolicy(const std::string& name);
