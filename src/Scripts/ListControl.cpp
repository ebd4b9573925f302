/*
 * Fills a pooled scroll list. LoadData runs the filler, which fetches rows through GetChild, and
 * then uses the final index to hide leftovers and the final height to size and place the content.
 */
#include "Scripts/ListControl.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"

Engine::GameObject* ListControl::GetChild(std::int32_t index, std::string_view path)
{
    Engine::GameObject* list = gameObject();
    // The path counts only for a new row: an existing child is returned whatever template it came
    // from.
    if (index >= 0 && index < list->childCount()) return list->GetChild(index);
    Engine::GameObject* row = Engine::Prefab::Instantiate(path, list);
    row->SetLocalScale({1.0f, 1.0f, 1.0f});
    return row;
}

void ListControl::LoadData(const OnListLoad& handle)
{
    Engine::GameObject* content = gameObject();
    Engine::GameObject* viewport = content->parent();
    const float viewport_height = viewport ? viewport->RectSize().y : Engine::GameObject::RootSize().y;
    std::int32_t index = 0;
    float height = 0.0f;
    if (handle) handle(index, height);
    for (std::int32_t i = std::max(index, 0); i < content->childCount(); ++i) content->GetChild(i)->SetActive(false);
    const float content_height = std::max(viewport_height, height);
    content->SetRectSize({content->RectSize().x, content_height});
    // With a viewport of 600 and content of 1000, y becomes (600 - 1000) / 2 = -200, which aligns
    // the top edges; a short list gets 0.
    const Engine::Vector3 position = content->localPosition();
    content->SetLocalPosition({position.x, (viewport_height - content_height) / 2.0f, position.z});
}
