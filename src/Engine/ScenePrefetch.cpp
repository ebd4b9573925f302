/*
 * Follows template names outward from a scene on a worker thread and keeps the parsed results
 * until they are asked for. Start launches ReadAll; the first Take after it waits for the result
 * and merges it into the state, and each Take moves one entry out. ReadAll fills a map of its own,
 * so the state is touched by the calling thread alone and has no lock.
 */
#include "Engine/ScenePrefetch.h"

#include <future>
#include <map>
#include <string>
#include <vector>

#include "Engine/Resources.h"

namespace Engine::ScenePrefetch {
namespace {

using Descriptions = std::map<std::string, nlohmann::json, std::less<>>;

struct State {
    std::future<Descriptions> worker;
    Descriptions read;
};

State& S()
{
    static State state;
    return state;
}

// Every "template" a node names, anywhere below j.
void CollectTemplates(const nlohmann::json& j, std::vector<std::string>& out)
{
    if (j.is_object()) {
        if (const auto it = j.find("template"); it != j.end() && it->is_string()) out.push_back(it->get<std::string>());
        // Iterating a JSON object visits its values; strings and numbers among them end the
        // recursion.
        for (const auto& member : j) CollectTemplates(member, out);
    } else if (j.is_array()) {
        for (const auto& element : j) CollectTemplates(element, out);
    }
}

Descriptions ReadAll(const std::string& scene)
{
    Descriptions read;
    std::vector<std::string> wanted{scene};
    while (!wanted.empty()) {
        const std::string source = std::move(wanted.back());
        wanted.pop_back();
        // Ends cycles: when A names B and B names A, the second visit to A stops here.
        if (read.count(source)) continue;
        const auto text = Resources::LoadText(source);
        if (!text) continue;
        // With exceptions turned off, malformed text gives a discarded value instead of throwing.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded()) continue;
        CollectTemplates(parsed, wanted);
        read.emplace(source, std::move(parsed));
    }
    return read;
}

} // namespace

void Start(std::string_view scene)
{
    // Assigning over the future of an unfinished std::async call waits for that call, and its
    // results are dropped if no Take collected them.
    S().worker = std::async(std::launch::async, ReadAll, "Scene/" + std::string(scene));
}

std::optional<nlohmann::json> Take(std::string_view source)
{
    auto& s = S();
    // get leaves the future invalid, so later calls skip the wait and go straight to the map.
    if (s.worker.valid()) s.read.merge(s.worker.get());
    const auto it = s.read.find(source);
    if (it == s.read.end()) return std::nullopt;
    auto taken = std::move(it->second);
    s.read.erase(it);
    return taken;
}

} // namespace Engine::ScenePrefetch
