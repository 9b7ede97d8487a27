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
// The characters' names and the digits, signs and letters of the counters.
inline constexpr std::string_view Names[8] = {"我", "噗噗", "可可", "天天", "兔兔", "图图", "团团", "空空"};
inline constexpr std::string_view Digits = "0123456789.+-: ";
}  // namespace GameStrings
