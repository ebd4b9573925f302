#pragma once
// Opening a web address in the desktop's browser. Only http and https addresses are opened, and
// the opener is started directly with the address as its one argument, never through a shell.
#include <string>
#include <string_view>

namespace Engine::Url {

// True when url is an http or https address without blanks or control characters.
bool IsWebAddress(std::string_view url);

// Starts the opener for url and returns without waiting for it; false (and logged) when the
// address is refused or the opener could not be started.
bool Open(std::string_view url);

// The opener program, looked up on PATH when it holds no "/": "xdg-open" by default; tests point
// it at a recorder.
void SetOpener(std::string program);

} // namespace Engine::Url
