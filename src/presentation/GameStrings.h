#pragma once
// Every text the game shows, in Chinese and in English (the font must have all their glyphs).
// One language is shown at a time: the --lang option, else the language saved from the settings
// page, else the system's locale. The names of the characters are names and stay as they are.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Language.h"

namespace GameStrings {

enum class Id {
    Title,
    Start,
    CountDownStart,
    NamePlaceholder,
    NameLabel,
    Victory,
    Defeat,
    Continue,
    AdsDouble,
    CoinsThisMatch,
    Chapter,
    Costume,
    CostumeHats,
    CostumeClothes,
    CostumeBags,
    CostumeSoon,
    Settings,
    Fx,
    Music,
    Vibration,
    LanguageLabel,
    LanguageName,
    On,
    Off,
    // What a first match needs to be told: how to steer and strike, where to take the stack,
    // what happens at time-up and at the finale.
    HintMove,
    HintHome,
    HeadStart,
    RuleWalkHome,
    RuleSafeTopThree,
    SafeLine,
    GoldStage,
    GoldStageHint,
    FinalStanding,
    Paused,
    Resume,
    // The start-up screens and the adverts' stand-ins; "{}" stands for a number.
    LoggingIn,
    LoginFailed,
    LoginRetryHint,
    Retry,
    AgeTip,
    AdvertTag,
    BannerAdvert,
    InterAdvert,
    VideoAdvert,
    NativeAdvert,
    Close,
    CloseIn,
    CloseNoReward,
    RewardIn,
    RewardEarned,
    Count
};

struct Entry {
    std::string_view chinese;
    std::string_view english;
};

inline constexpr std::array<Entry, static_cast<size_t>(Id::Count)> Table = {{
    {"搬运大作战", "Haulers"},
    {"开始游戏", "Play"},
    {"开始", "Go!"},
    {"输入你的名字", "Enter your name"},
    {"名字", "Name"},
    {"Victory", "Victory"},
    {"Defeat", "Defeat"},
    {"继续", "Continue"},
    {"看视频 双倍金币", "Double coins"},
    {"本局金币", "Coins won"},
    {"章节", "Chapter"},
    {"服装", "Costumes"},
    {"帽子", "Hats"},
    {"衣服", "Clothes"},
    {"背包", "Bags"},
    {"敬请期待", "Coming soon"},
    {"设置", "Settings"},
    {"音效", "Sound"},
    {"音乐", "Music"},
    {"震动", "Vibration"},
    {"语言", "Language"},
    {"中文", "English"},
    {"开", "On"},
    {"关", "Off"},
    {"按住拖动移动 · 松手攻击", "Hold and drag to move, let go to strike"},
    {"送回家", "Bring it home"},
    {"你的家从 50 起步", "Your home starts at 50"},
    {"时间到！大家都走回家", "Time's up! Everyone walks home"},
    {"前三名的家不会被导弹击中", "The top three homes are safe from the missiles"},
    {"导弹线", "Missile line"},
    {"金币关", "Gold stage"},
    {"只有你和金币", "Just you and the coins"},
    {"最终排名", "Final standing"},
    {"已暂停", "Paused"},
    {"继续游戏", "Resume"},
    {"正在登录…", "Logging in…"},
    {"登录失败", "Login failed"},
    {"请检查网络后重试", "Please check the network and try again"},
    {"重试", "Retry"},
    {"适龄提示", "Age rating"},
    {"广告", "AD"},
    {"横幅广告位", "Banner advert"},
    {"插屏广告", "Interstitial advert"},
    {"激励视频广告", "Rewarded video"},
    {"原生广告位", "Native advert"},
    {"关闭", "Close"},
    {"{} 秒后可关闭", "Close in {} s"},
    {"关闭（无奖励）", "Close (no reward)"},
    {"奖励倒计时 {} 秒", "Reward in {} s"},
    {"奖励已获得", "Reward earned"},
}};

// The characters' names and the digits, signs and letters of the counters.
inline constexpr std::string_view Names[8] = {"我", "噗噗", "可可", "天天", "兔兔", "图图", "团团", "空空"};
inline constexpr std::string_view Digits = "0123456789.+-: ";

inline std::string_view In(Language language, Id id) {
    const Entry& e = Table[static_cast<size_t>(id)];
    return language == Language::English ? e.english : e.chinese;
}

// The language the screens are shown in now.
Language Current();
void SetCurrent(Language language);
inline std::string_view Text(Id id) { return In(Current(), id); }

// The --lang option of this run (nothing when not given); it wins over the saved language.
void SetOption(std::optional<Language> language);
std::optional<Language> Option();
// Picks the language for the screens about to be built: the option, else the saved choice,
// else the locale; and makes it current.
Language ChooseForScreens();

// The entry with its "{}" replaced by the number, in the current language.
std::string WithNumber(Id id, int number);

// The player's place on the result page: "第 2 名" or "2nd place".
void PlaceLine(Language language, int place, std::string& out);

}  // namespace GameStrings
