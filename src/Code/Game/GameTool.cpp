/*
 * Reads and writes enciphered text files, keeps the installation's user number in the settings,
 * and works out UI sizes. LoadFile and SaveFile both get their path from FileOf, so a refused name
 * raises before the disk is touched. User codes are built by CodeOf from a stored number or from
 * one that NewUser draws. The two size getters share one walk up the parents and differ only in
 * the axis.
 */
#include "Code/Game/GameTool.h"

#include "Code/Tool/DeviceTool.h"
#include "Code/Tool/SecretTool.h"
#include "Engine/Device.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Settings.h"

namespace {

constexpr const char* kUserKey = "Talvek.UserIdent";
// Read only when kUserKey is missing. NewUser writes kUserKey alone, so a number stored here no
// longer counts once it has run.
constexpr const char* kOwnUserKey = "GameTool.UserIdent";

// The data file of a name; a name that would leave the data directory is refused.
std::string FileOf(std::string_view name)
{
    std::string file = std::string(name) + ".txt";
    if (!Engine::Files::Resolve(file))
        throw std::invalid_argument("GameTool: refused file name \"" + std::string(name) + "\"");
    return file;
}

std::string CodeOf(std::int32_t user)
{
    return DeviceTool::UniqueCode() + "_" + Engine::Device::PackageName() + "_" + std::to_string(user);
}

// A positive relative size stands as it is; otherwise the size follows from the parent's size,
// the share the anchors span and the relative size (negative for an inset). Roots sit in the
// screen rectangle.
float SizeOf(const Engine::GameObject* form, float Engine::Vector2::*axis)
{
    if (!form) throw std::invalid_argument("GameTool: no UI element");
    const Engine::RectTransform& rect = form->rect();
    const float own = rect.sizeDelta.*axis;
    // Zero falls through to the parent: with anchors 0 to 1 it gives the parent's full size.
    if (own > 0.0f) return own;
    const float parent = form->parent() ? SizeOf(form->parent(), axis) : Engine::GameObject::RootSize().*axis;
    // A parent of 200, anchors 0.25 to 0.75 and a relative size of -20 give 200 * 0.5 - 20 = 80.
    return parent * (rect.anchorMax.*axis - rect.anchorMin.*axis) + own;
}

} // namespace

std::optional<std::string> GameTool::LoadFile(std::string_view name, std::string_view key)
{
    const std::string file = FileOf(name);
    // A missing file is an ordinary result; one that exists but cannot be read raises, so callers
    // can tell them apart.
    if (!Engine::Files::Exists(file)) return std::nullopt;
    auto text = Engine::Files::Read(file);
    if (!text) throw std::runtime_error("GameTool: cannot read \"" + file + "\"");
    return SecretTool::RijndaelDecrypt(*text, key);
}

void GameTool::SaveFile(std::string_view name, std::string_view key, std::string_view data)
{
    const std::string file = FileOf(name);
    const std::string cipher = SecretTool::RijndaelEncrypt(data, key);
    if (!Engine::Files::Write(file, cipher)) throw std::runtime_error("GameTool: cannot write \"" + file + "\"");
}

std::string GameTool::UserCode()
{
    if (Engine::Settings::HasKey(kUserKey)) return CodeOf(Engine::Settings::GetInt(kUserKey));
    if (Engine::Settings::HasKey(kOwnUserKey)) return CodeOf(Engine::Settings::GetInt(kOwnUserKey));
    return NewUser();
}

std::string GameTool::NewUser()
{
    // The int range leaves out its upper bound, so 99999 is not drawn.
    const std::int32_t user = Random(10000, 99999);
    Engine::Settings::SetInt(kUserKey, user);
    Engine::Settings::Save();
    return CodeOf(user);
}

float GameTool::GetXsize(const Engine::GameObject* form) { return SizeOf(form, &Engine::Vector2::x); }

float GameTool::GetYsize(const Engine::GameObject* form) { return SizeOf(form, &Engine::Vector2::y); }

std::int32_t GameTool::Random(std::int32_t min, std::int32_t max) { return Engine::Random::Range(min, max); }

float GameTool::Random(float min, float max) { return Engine::Random::Range(min, max); }
