/*
 * Turns link markup into clickable rectangles in two passes after a geometry rebuild: the first
 * counts drawn characters to give each link a range, the second converts that range to vertices
 * and boxes them. A click then only reads the stored rectangles. The count must agree with the
 * renderer on which characters get a quad, since one miscounted character shifts the links after
 * it.
 */
#include "SDK/Chnl/HyperLink.h"

#include <algorithm>
#include <regex>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/Utf.h"

namespace Talvek::SDK {
namespace {

// [\s\S] in place of "." so that labels may span lines.
const std::regex& HrefRegex()
{
    // Compiled once, on first use. The label group is lazy and ends at the first closing tag, so
    // two links in one text stay two matches.
    static const std::regex pattern(R"(<a href=([^>\s]+)>([\s\S]*?)</a>)");
    return pattern;
}

const std::regex& ColorRegex()
{
    static const std::regex pattern(R"(<color=([^>\s]+)>([\s\S]*?)</color>)");
    return pattern;
}

// The characters the text renderer draws a quad for: it draws none for blanks or tags.
std::int32_t DrawnCount(const std::string& text)
{
    std::int32_t count = 0;
    for (const char32_t c : Velmora::Base::CodePoints(Engine::Text::StripTags(text))) {
        const bool blank = c == U' ' || c == U'\n' || c == U'\r' || c == U'\t' || c == U'\u3000' || c == U'\u00A0';
        if (!blank) count = Velmora::Base::WrapAdd(count, 1);
    }
    return count;
}

} // namespace

void HyperLink::OnGeometryBuilt(const Engine::TextGeometry& geometry)
{
    InitInfo();
    InitRect(geometry);
}

void HyperLink::InitInfo()
{
    _infos.clear();
    const std::string& all = text();
    std::int32_t counted = 0;
    std::size_t position = 0;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), HrefRegex()); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        const auto at = static_cast<std::size_t>(match.position(0));
        // The text since the previous link moves the count as well. For "Hi <a href=x>a b</a>" the
        // link starts at 2 and ends at 4, because neither blank is counted.
        counted = Velmora::Base::WrapAdd(counted, DrawnCount(all.substr(position, at - position)));
        LinkInfo info;
        info.start = counted;
        info.name = match[1].str();
        std::string label = match[2].str();
        std::smatch color;
        if (std::regex_search(label, color, ColorRegex())) label = color[2].str();
        counted = Velmora::Base::WrapAdd(counted, DrawnCount(label));
        info.end = counted;
        _infos.push_back(std::move(info));
        position = at + static_cast<std::size_t>(match.length(0));
    }
}

void HyperLink::InitRect(const Engine::TextGeometry& geometry)
{
    const auto count = static_cast<std::int64_t>(geometry.vertices.size());
    for (LinkInfo& info : _infos) {
        info.rects.clear();
        // Widened to 64 bits before the multiplication. A range of 2 to 4 covers the vertices 8 to
        // 15; the end is exclusive.
        const std::int64_t first = 4 * static_cast<std::int64_t>(info.start);
        const std::int64_t last = 4 * static_cast<std::int64_t>(info.end);
        // An empty label, or a link beyond the vertices that were built, keeps no rectangle and so
        // cannot be clicked. It also guards the read of the first vertex below.
        if (first >= count || first >= last) continue;
        Engine::Vector2 lo = geometry.vertices[static_cast<std::size_t>(first)];
        Engine::Vector2 hi = lo;
        auto add = [&] { info.rects.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}); };
        for (std::int64_t i = first; i < last && i < count; ++i) {
            const Engine::Vector2 p = geometry.vertices[static_cast<std::size_t>(i)];
            if (p.x < lo.x) {
                // Left of the box: the label wrapped to a new line.
                add();
                lo = hi = p;
                continue;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        add();
    }
}

void HyperLink::OnPointerClick(const Engine::PointerEvent& event)
{
    for (const LinkInfo& info : _infos) {
        for (const Rect& rect : info.rects) {
            if (rect.Contains(event.localPosition)) {
                // A listener that causes a geometry rebuild would clear _infos and the name with
                // it; the copy outlives that.
                const std::string name = info.name;
                OnLinkClick.Raise(name);
                return;
            }
        }
    }
}

} // namespace Talvek::SDK
