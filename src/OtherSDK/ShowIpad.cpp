/*
 * Chooses between two objects once, in Awake, by testing the device's model name for a prefix.
 */
#include "OtherSDK/ShowIpad.h"

#include <cctype>
#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Device.h"
#include "Engine/GameObject.h"

bool ShowIpad::IsTablet(std::string_view model)
{
    const auto first = model.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return false;
    model.remove_prefix(first);
    constexpr std::string_view prefix = "ipad";
    // Keeps the loop below inside the text: "iPa" is refused here, while " iPad7" passes once its
    // blank is gone.
    if (model.size() < prefix.size()) return false;
    // The cast matters because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(model[i])) != prefix[i]) return false;
    return true;
}

void ShowIpad::Awake()
{
    const bool tablet = IsTablet(Engine::Device::Model());
    // A variant the scene does not set is skipped.
    if (Ipad) Ipad->SetActive(tablet);
    if (Iphone) Iphone->SetActive(!tablet);
}

void ShowIpad::Declare(Engine::FieldList& f)
{
    f.Add("Ipad", &ShowIpad::Ipad);
    f.Add("Iphone", &ShowIpad::Iphone);
}
