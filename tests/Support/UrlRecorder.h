#pragma once
// The desktop's opener replaced, for a test's lifetime, by a script that appends each address it
// is given to a file, one line each.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "Engine/Url.h"

class UrlRecorder {
public:
    explicit UrlRecorder(std::filesystem::path file) : file_(std::move(file))
    {
        std::filesystem::remove(file_);
        const std::string script = file_.string() + ".sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << file_.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        Engine::Url::SetOpener(script);
    }
    ~UrlRecorder() { Engine::Url::SetOpener("xdg-open"); }
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    // What was opened, waiting up to 2 s for a whole line: the shell creates the file before it
    // writes the line, so the file alone is not the sign.
    std::string Opened() const
    {
        std::string text;
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(file_);
            text.assign(std::istreambuf_iterator<char>(in), {});
            if (!text.empty() && text.back() == '\n') break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }
    // Whether anything was opened so far.
    bool Any() const { return std::filesystem::exists(file_); }

private:
    std::filesystem::path file_;
};
