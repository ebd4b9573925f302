#pragma once
// A canvas holding a running stage headless as the main scene holds it: the menu screens, the
// shared event popup over them, and over the popup every screen of the stage in the main scene's
// order (a screen opened from another lies over it), each filling the stage field of its name.
// The stage registers its whole catalogue against them when it wakes.
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/TemplateLoader.h"
#include "Scripts/Base/TableValue.h"

namespace StageCanvas {

// Menu screens (no stage field), under the popup.
inline const std::vector<std::string> kMenuScreens = {
    "EmployPanel", "HhelpPanel", "HkeepPanel", "HstatePanel", "HbuildPanel",
    // The menu hub's staff, student, honour, status and settings screens.
    "ThelpPanel", "TwagePanel", "TretirePanel", "SdetailPanel", "ScoursePanel", "AchievePanel", "PastPanel",
    "SetupPanel", "StatusPanel", "CorporPanel", "PolicyPanel", "TdetailPanel"};
// The stage's screen fields, each filled by the template of its name.
inline const std::vector<std::string> kPanels = {"EnrollPanel", "CoursePanel",  "TstatePanel",  "SstatePanel",
                                                 "BudgetPanel", "HdetailPanel", "ScorePanel",   "AdmitPanel",
                                                 "SheetPanel",  "LoanPanel",    "SponsorPanel", "OverPanel"};

// The canvas, attached as a root; the stage is its child "Stage".
inline Engine::GameObject* Build(float dayLength, float popupInter)
{
    Velmora::Base::Table fields = {{"PopupPanel", "PopupPanel"}, {"DayLength", dayLength}, {"PopupInter", popupInter}};
    for (const auto& panel : kPanels) fields[panel] = panel;
    Velmora::Base::Table children = Velmora::Base::Table::array();
    children.push_back({{"name", "Stage"}, {"components", {{{"type", "StageManager"}, {"fields", fields}}}}});
    for (const auto& screen : kMenuScreens) children.push_back({{"template", "Prefab/" + screen}});
    children.push_back({{"template", "Prefab/PopupForm"}, {"name", "PopupPanel"}, {"active", false}});
    for (const auto& panel : kPanels) children.push_back({{"template", "Prefab/" + panel}});
    const Velmora::Base::Table canvas = {
        {"name", "Canvas"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "CanvasScaler"},
           {"fields", {{"uiScaleMode", 1}, {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0.5}}}}}},
        {"children", children}};
    return Engine::GameObject::Attach(Engine::TemplateLoader::BuildTemplate(canvas, "StageCanvas"), nullptr);
}

} // namespace StageCanvas
