#pragma once
// Opening a web address or a document shipped with the game in the desktop's browser. Only http and https addresses are
// opened, and the opener is started directly with the address as its one argument, never through a shell.
#include <string>
#include <string_view>

namespace Engine::Url {

// True when url is an http or https address without blanks or control characters.
bool IsWebAddress(std::string_view url);

// Starts the opener for url and returns without waiting for it; false (and logged) when the
// address is refused or the opener could not be started.
bool Open(std::string_view url);

// Opens what a link names: an http or https address as it stands, otherwise the document of that
// name shipped with the game under res/Docs ("privacy" opens res/Docs/privacy.txt) as a file
// address. False (and logged) when there is no such document or the opener could not start.
bool OpenDocument(std::string_view target);

// The opener program, looked up on PATH when it holds no "/": "xdg-open" by default; tests point
// it at a recorder.
void SetOpener(std::string program);

} // namespace Engine::Url
