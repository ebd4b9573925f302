#pragma once
// The online ranking: asks the maker's server for the ranked schools and for the rank of this
// device's current slot, and shows the own rank above one row per school (position, name, level,
// score, game date). The request runs as a routine of the screen, so closing the screen drops an
// unanswered one. The reply comes from outside: anything that does not read as a whole ranking
// is logged and gives the failure display, never a part of a list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}

class RankControl : public ListScreen {
public:
    // A longer reply is refused unread (the request stops as it arrives). It bounds the rows a
    // reply holds, all of which are shown: the smallest row takes 44 bytes, so at most 1,488 rows,
    // some 790 of a realistic size (bench/RankListBench measures the screen at both).
    static constexpr std::size_t MaxReplyBytes = 64 * 1024;
    // Characters of a school name shown, the two lines its cell holds; a longer name is cut and
    // ends in "…", because it would wrap past its row and cover the names of the rows beside it.
    // The names the game writes are far shorter.
    static constexpr std::size_t MaxNameChars = 16;

    // Shown instead of the list when no ranking could be got; its text is the template's.
    Engine::Text* PromptText = nullptr;
    // The own-rank line.
    Engine::Text* RankText = nullptr;
    // Limit of the ranking request, in seconds.
    float RequestTimeout = 30.0f;

    static void Declare(Engine::FieldList& fields);

    struct RankRow {
        std::string name;
        std::string level;
        std::int32_t score = 0;
        std::int32_t year = 0, month = 0, day = 0;
    };
    struct RankReply {
        std::int32_t code = 0;
        // Read only when there are rows.
        std::int32_t rank = 0;
        // Every row of the list, in order; none when code is not 0.
        std::vector<RankRow> rows;
    };
    // Reads a reply text whole; ValueError for anything that is not a ranking reply.
    static RankReply ReadReply(std::string_view data);

protected:
    // Sends the ranking request; until its reply the screen keeps what it shows.
    void ShowData() override;

private:
    void OnRankCall(bool flag, const std::string& data);
    void ShowFailure();
    void ShowList(std::int32_t rank, const std::vector<RankRow>& rows);
    void ShowItem(std::int32_t& index, float& height, const RankRow& row);
    static RankRow ReadRow(const Velmora::Base::Value& row, std::size_t index);
};
