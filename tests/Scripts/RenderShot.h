#pragma once
// A frame of the test canvas drawn headless into a PNG (kept under the temp folder's
// "velmora-<set>-png" for a look), checked to really show a panel with rows and labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "Engine/Application.h"
#include "Engine/Sdl/Offscreen.h"

namespace RenderShot {

inline void Shoot(const std::string& set, const std::string& name)
{
    Engine::Application::Step(1.0f / 30.0f);
    Engine::Sdl::Offscreen target(540, 960);
    target.Render();
    const auto out = std::filesystem::temp_directory_path() / ("velmora-" + set + "-png");
    std::filesystem::create_directories(out);
    ASSERT_TRUE(target.SavePng((out / (name + ".png")).string())) << name;
    const auto img = target.Pixels();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) {
            const auto p = img.GetPixel(x, y);
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 20u) << name << " draws its panel, rows and labels";
}

} // namespace RenderShot
