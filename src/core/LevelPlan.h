#pragma once
// How the levels are laid out: chapters of eight, the fifth level of each (place 4, counting from
// 0) a gold stage. The match flow decides each level's kind from it, and the chapter bar of the
// lobby and the result page is drawn from it.
namespace LevelPlan {
inline constexpr int ChapterLength = 8;
inline constexpr int GoldStagePlace = 4;
}  // namespace LevelPlan
