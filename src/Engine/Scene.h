#pragma once
// A scene: the ordered root objects of one loaded scene file, or of the objects kept across
// scene loads.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<GameObject*> Roots() const;
    // The first root with this name; nullptr when none.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Engine
