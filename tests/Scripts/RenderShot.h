#pragma once
// A frame of the test canvas drawn headless into a PNG (kept under the temp folder's
// "velmora-<set>-png" for a look), checked to really show its panels: every label with text
// under the given nodes that lies on screen has ink in its box, and each node shows one at least
// (so a list root given stands for rows that were filled).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Text.h"

namespace RenderShot {

// Pixels of the box that stand out from its commonest colour: a label's glyphs, or nothing.
inline int InkIn(const Engine::Texture2D& img, const Engine::Sdl::PixelRect& r)
{
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(img.width(), static_cast<int>(r.x + r.w)),
              y1 = std::min(img.height(), static_cast<int>(r.y + r.h));
    auto key = [](Engine::Color32 p) { return static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b; };
    std::map<std::uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++counts[key(img.GetPixel(x, y))];
    if (counts.empty()) return 0;
    std::uint32_t ground = counts.begin()->first;
    for (const auto& [colour, n] : counts)
        if (n > counts[ground]) ground = colour;
    auto far = [ground](std::uint32_t c) {
        int d = 0;
        for (int shift : {16, 8, 0})
            d += std::abs(static_cast<int>((c >> shift) & 0xff) - static_cast<int>((ground >> shift) & 0xff));
        return d > 60;
    };
    int ink = 0;
    for (const auto& [colour, n] : counts)
        if (far(colour)) ink += n;
    return ink;
}

// Draws the frame and checks the labels under each of roots (paths below "Canvas").
inline void Shoot(const std::string& set, const std::string& name, std::initializer_list<std::string> roots)
{
    Engine::Application::Step(1.0f / 30.0f);
    Engine::Sdl::Offscreen target(540, 960);
    target.Render();
    const auto out = std::filesystem::temp_directory_path() / ("velmora-" + set + "-png");
    std::filesystem::create_directories(out);
    ASSERT_TRUE(target.SavePng((out / (name + ".png")).string())) << name;
    const auto img = target.Pixels();
    const auto& layout = target.scene().layout();
    int labels = 0;
    std::function<void(Engine::GameObject&, const std::string&)> visit = [&](Engine::GameObject& node,
                                                                             const std::string& path) {
        if (!node.activeSelf()) return;
        const auto* text = node.GetComponent<Engine::Text>();
        const auto* box = layout.Find(&node);
        if (text && box && text->text().find_first_not_of(" \n\t") != std::string::npos) {
            const Engine::Sdl::Box shown = box->clip ? box->rect.Intersect(*box->clip) : box->rect;
            const Engine::Sdl::PixelRect r = target.scene().map().ToPixels(shown);
            if (shown.w > 0 && shown.h > 0 && r.x + r.w > 0 && r.y + r.h > 0 && r.x < img.width() &&
                r.y < img.height()) {
                ++labels;
                EXPECT_GE(InkIn(img, r), 3) << name << ": \"" << text->text() << "\" is not drawn in " << path;
            }
        }
        for (int i = 0; i < node.childCount(); ++i) visit(*node.GetChild(i), path + "/" + node.GetChild(i)->name());
    };
    for (const std::string& root : roots) {
        // Screens live under the canvas; dialogs of the platform layer are roots of their own.
        Engine::GameObject* node = Engine::GameObject::FindActive("Canvas/" + root);
        if (!node) node = Engine::GameObject::FindActive(root);
        ASSERT_TRUE(node) << name << ": " << root << " is not shown";
        labels = 0;
        visit(*node, root);
        EXPECT_GT(labels, 0) << name << ": " << root << " shows no label";
    }
}

} // namespace RenderShot
