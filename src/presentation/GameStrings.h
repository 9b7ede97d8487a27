#pragma once
// Every text the game shows (the font must have all their glyphs).
#include <string_view>

namespace GameStrings {
inline constexpr std::string_view Title = "搬运大作战";
inline constexpr std::string_view Start = "开始游戏";
inline constexpr std::string_view CountDownStart = "开始";
inline constexpr std::string_view NamePlaceholder = "输入你的名字";
inline constexpr std::string_view NameLabel = "名字";
inline constexpr std::string_view Victory = "Victory";
inline constexpr std::string_view Defeat = "Defeat";
inline constexpr std::string_view Continue = "继续";
inline constexpr std::string_view AdsDouble = "看视频 双倍金币";
inline constexpr std::string_view CoinsThisMatch = "本局金币";
inline constexpr std::string_view Chapter = "章节";
inline constexpr std::string_view Costume = "服装";
inline constexpr std::string_view CostumeTabs[3] = {"帽子", "衣服", "背包"};
inline constexpr std::string_view CostumeSoon = "敬请期待";
inline constexpr std::string_view Settings = "设置";
inline constexpr std::string_view Fx = "音效";
inline constexpr std::string_view Music = "音乐";
inline constexpr std::string_view Vibration = "震动";
inline constexpr std::string_view On = "开";
inline constexpr std::string_view Off = "关";
// What a first match needs to be told: how to steer and strike, where to take the stack.
inline constexpr std::string_view HintMove = "按住拖动移动 · 松手攻击";
inline constexpr std::string_view HintMoveEnglish = "Hold and drag to move, let go to strike";
inline constexpr std::string_view HintHome = "送回家";
inline constexpr std::string_view HintHomeEnglish = "Bring it home";
// The player's place on the result page: "第 2 名 · 2nd place".
inline constexpr std::string_view PlaceBefore = "第 ";
inline constexpr std::string_view PlaceAfter = " 名 · ";
inline constexpr std::string_view PlaceEnglish = " place";
inline constexpr std::string_view OrdinalSuffixes[4] = {"th", "st", "nd", "rd"};
inline constexpr std::string_view FinalStanding = "最终排名 Final standing";
inline constexpr std::string_view Paused = "已暂停 Paused";
inline constexpr std::string_view Resume = "继续游戏 Resume";
// The characters' names and the digits, signs and letters of the counters.
inline constexpr std::string_view Names[8] = {"我", "噗噗", "可可", "天天", "兔兔", "图图", "团团", "空空"};
inline constexpr std::string_view Digits = "0123456789.+-: ";
}  // namespace GameStrings
