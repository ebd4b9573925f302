#pragma once
// A band of a student level's study point with its exam score range. Rows of "Config/score_random".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class ScoreRandom {
public:
    explicit ScoreRandom(const Base::Table& row)
        : level(Cells::Int(row, "level")), study_down(Cells::Int(row, "study_down")),
          study_up(Cells::Int(row, "study_up")), score_down(Cells::Int(row, "score_down")),
          score_up(Cells::Int(row, "score_up"))
    {}

    int level;      // student level
    int study_down; // lower bound of the study band
    int study_up;   // upper bound
    int score_down; // lower bound of the score
    int score_up;   // upper bound of the score
};

} // namespace Velmora::Conf
