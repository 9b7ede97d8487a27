// GCC 12 at -O3 reports a false overlap in std::string::append inlined from the short labels.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "presentation/GameUIManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/LevelPlan.h"
#include "core/Yielders.h"
#include "platform/log/Assert.h"
#include "platform/math/NumberFormat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/GameStrings.h"
#include "presentation/PauseMenu.h"
#include "presentation/RankDisplay.h"

namespace {
// The countdown number's fade in and out, seconds each way.
constexpr float CountDownFadeEachSeconds = 0.45f;
// Delay of the play page's cross-fade after the countdown's last number.
constexpr float GamePlayDelaySeconds = 0.5f;

using LevelPlan::ChapterLength;
using LevelPlan::GoldStagePlace;

// The result page's effects are made with the world; a screen tree without one plays none.
void Stop(ParticleSystem* p) {
    if (p) p->Stop();
}
void Play(ParticleSystem* p) {
    if (p) p->Play();
}

// Fades one page group; `catches` sets whether it catches touches.
void FadeGroup(CanvasGroup* g, float alpha, float time, float delay, bool catches) {
    // Touches switch at once, even when the fade is delayed: a page that fades in later already
    // catches them while it is still invisible.
    g->SetBlocksRaycasts(catches);
    // Both must be zero for the direct path. A zero time with a delay still goes through a tween,
    // so that the change waits.
    if (time <= 0 && delay <= 0) {
        g->SetAlpha(alpha);  // at once
        return;
    }
    Tween* t = g->DOFade(alpha, time);
    if (delay > 0) t->SetDelay(delay);
}
}  // namespace

// Room for the label text and the lists is taken once, so that short labels reuse the same buffer.
GameUIManager::GameUIManager() {
    _scratch.reserve(64);
    _entries.reserve(8);
    _prevKeys.reserve(8);
}

// Checks the parts that the other methods use without a test. The result and stage particles are
// left out because their users accept null. There may be more costume groups than selectors but
// not fewer, so that every selector index has a group.
bool GameUIManager::FullyWired() const {
    const Wiring& w = _wired;
    auto all = [](const auto& parts) {
        return std::all_of(parts.begin(), parts.end(), [](const auto* p) { return p != nullptr; });
    };
    bool standing = std::all_of(w.standing.begin(), w.standing.end(), [](const StandingRow& r) {
        return r.row && r.background && r.swatch && r.name && r.total;
    });
    return w.idText && w.timeText && w.countDownText && w.curtainCall && w.inGameGroup && w.inGameCountDownGroup &&
           w.inGamePlayGroup && w.startGroup && w.resultGroup && w.resultText && w.stageGauge && all(w.stageTexts) &&
           all(w.stageClearImages) && w.rankUI && all(w.rank) && w.playerRank && w.safeLine && w.coinUI &&
           w.addCoinUI && w.costume && !w.costumeGroupSelect.empty() && all(w.costumeGroupSelect) &&
           w.costumeGroup.size() >= w.costumeGroupSelect.size() && all(w.costumeGroup) && w.setting && w.fxOff &&
           w.bgmOff && w.vibrationOff && w.winShowLogo && w.loseShowLogo && w.startButton && w.continueButton &&
           w.adsButton && w.costumeButton && w.costumeClose && w.settingButton && w.settingClose && w.fxButton &&
           w.bgmButton && w.vibrationButton && w.languageButton && w.pauseMenu && w.placeText && standing &&
           w.standingPanel;
}

void GameUIManager::Init(DataManager* data, int level) {
    HAULERS_ASSERT(data, "the screens are initialised with the saved data");
    HAULERS_ASSERT(FullyWired(), "the screens are wired with every part of their tree before Init");
    // Set before ShowCoins and SetStage below, which read the coins through it.
    _data = data;
    _currentLevel = level;
    // SetGroup and OffGroup use the page's enum value as an index into this list, so the order of
    // the pushes must follow UIPageLevel. Clearing first keeps a second Init from listing the
    // pages twice.
    _canvasGroupList.clear();
    _canvasGroupList.push_back(_wired.startGroup);
    _canvasGroupList.push_back(_wired.inGameGroup);
    _canvasGroupList.push_back(_wired.inGameCountDownGroup);
    _canvasGroupList.push_back(_wired.inGamePlayGroup);
    _canvasGroupList.push_back(_wired.resultGroup);
    for (RankDisplay* r : _wired.rank) r->Init();
    _wired.playerRank->Init();
    _wired.playerRank->gameObject()->SetActive(false);
    ActiveCurtainCall(false, 0);
    // Without a tuning record (a screens-only scene) the clock shows the record's default.
    GameDataEditor* tuning = GameDataEditor::Instance();
    CheckTime(tuning ? tuning->GameTime : TuningValues{}.GameTime);
    ShowCoins();
    // The subscriptions live in _buttons until UnInit empties it. The start, continue and adverts
    // buttons are required by FullyWired but are not subscribed here.
    _buttons = {_wired.costumeButton->OnClick.Subscribe(this, &GameUIManager::OpenCostume),
                _wired.costumeClose->OnClick.Subscribe(this, &GameUIManager::CloseCostume),
                _wired.settingButton->OnClick.Subscribe(this, &GameUIManager::OpenSetting),
                _wired.settingClose->OnClick.Subscribe(this, &GameUIManager::CloseSetting),
                _wired.fxButton->OnClick.Subscribe(this, &GameUIManager::OnOffFx),
                _wired.bgmButton->OnClick.Subscribe(this, &GameUIManager::OnOffBGM),
                _wired.vibrationButton->OnClick.Subscribe(this, &GameUIManager::OnOffVibration),
                _wired.languageButton->OnClick.Subscribe(this, &GameUIManager::SwitchLanguage)};
    _wired.pauseMenu->Init(this, data);
    SetGroup(UIPageLevel::Start, 0, 0);
    // The lobby shows the chapter bar too: drawn for the level about to be played.
    SetStage();
}

// Leaves _data null, so ShowCoins, SetStage and the lobby methods must not be called again before
// the next Init.
void GameUIManager::UnInit() {
    _wired.pauseMenu->UnInit();
    _buttons = {};
    _data = nullptr;
    for (RankDisplay* r : _wired.rank) r->UnInit();
    _wired.playerRank->UnInit();
}

// Shows one page and fades the others out by walking the list in order. For the in-game page the
// walk ends at that page, so the entries after it keep their state. The delay applies only to the
// page coming in; the pages going out start to fade at once.
void GameUIManager::SetGroup(UIPageLevel pageLevel, float time, float delay) {
    int page = static_cast<int>(pageLevel);
    for (int i = 0; i < static_cast<int>(_canvasGroupList.size()); ++i) {
        CanvasGroup* g = _canvasGroupList[static_cast<size_t>(i)];
        // An earlier fade still running would go on writing the alpha against the new one.
        TweenManager::Kill(g);
        if (i == page) {
            FadeGroup(g, 1.0f, time, delay, true);
            // The in-game page's sub-pages and the result are driven by GameCountDown and
            // GamePlay.
            if (pageLevel == UIPageLevel::InGame) break;
        } else {
            FadeGroup(g, 0.0f, time, 0, false);
        }
    }
}

// A page value outside the list is ignored; a negative one turns into a huge size_t and fails the
// same test. The page still catches touches during its fade, unlike one that SetGroup sends away.
void GameUIManager::OffGroup(UIPageLevel pageLevel, float time, float delay) {
    size_t i = static_cast<size_t>(pageLevel);
    if (i >= _canvasGroupList.size()) return;
    FadeGroup(_canvasGroupList[i], 0.0f, time, delay, true);
}

// Leaves the alphas alone: the pages stay visible but take no touches until a page change turns
// them on again.
void GameUIManager::Block() {
    for (CanvasGroup* g : _canvasGroupList) g->SetBlocksRaycasts(false);
}

void GameUIManager::Lobby(int level, float time) {
    StopResultDirect();
    // Must be set before SetStage, which draws the bar and the chapter numbers from it.
    _currentLevel = level;
    ShowCoins();
    SetGroup(UIPageLevel::Start, time, 0);
    SetStage();
}

void GameUIManager::AdsLobby(int level, float time) {
    StopResultDirect();
    _currentLevel = level;
    // Comes before ShowCoins, so that the counter shows the changed amount.
    _data->SetCoin(_data->GetAcquireCoin());
    ShowCoins();
    SetGroup(UIPageLevel::Start, time, 0);
    SetStage();
}

// Ends only the wait before the move. A gauge tween that has already started is killed by
// SetStage, which both lobby methods call afterwards.
void GameUIManager::StopResultDirect() {
    // A player who continues before the bar has moved must not see it move in the lobby: the
    // lobby draws the bar for the new level, and the move would add one more step to it.
    StopCoroutine("WaitDirect");
}

void GameUIManager::GameStart(float time) { SetGroup(UIPageLevel::InGame, time, 0); }

void GameUIManager::GameCountDown(float time) {
    TweenManager::Kill(_wired.inGameCountDownGroup);
    FadeGroup(_wired.inGameCountDownGroup, 1.0f, time, 0, true);
    TweenManager::Kill(_wired.inGamePlayGroup);
    FadeGroup(_wired.inGamePlayGroup, 0.0f, time, 0, false);
    TweenManager::Kill(_wired.resultGroup);
    // SetGroup stops before the result page when it opens the in-game page, so the result is
    // hidden here, without a fade.
    _wired.resultGroup->SetAlpha(0);
    _wired.resultGroup->SetBlocksRaycasts(false);
}

void GameUIManager::GamePlay(float time) {
    TweenManager::Kill(_wired.inGameCountDownGroup);
    // Both fades wait the same half second, so the two sub-pages cross over together, but touches
    // pass to the play page at once.
    FadeGroup(_wired.inGameCountDownGroup, 0.0f, time, GamePlayDelaySeconds, false);
    TweenManager::Kill(_wired.inGamePlayGroup);
    FadeGroup(_wired.inGamePlayGroup, 1.0f, time, GamePlayDelaySeconds, true);
    TweenManager::Kill(_wired.resultGroup);
    _wired.resultGroup->SetAlpha(0);
    _wired.resultGroup->SetBlocksRaycasts(false);
}

// Each number fades in and then out, 0.45 + 0.45 = 0.9 s in all, so calls one second apart do not
// cut each other short. The kill stops a fade left over from the number before.
void GameUIManager::CountDown(int time) {
    ShowNumber(_wired.countDownText, time);
    TweenManager::Kill(_wired.countDownText);
    _wired.countDownText->SetAlpha(0);
    _wired.countDownText->DOFade(1.0f, CountDownFadeEachSeconds)->OnComplete(this, &GameUIManager::OnCountDownShown);
    // Zero is first written as a digit and replaced here in the same call, so the start word is
    // what fades in.
    if (time == 0) _wired.countDownText->SetText(GameStrings::Text(GameStrings::Id::CountDownStart));
}

void GameUIManager::OnCountDownShown() { _wired.countDownText->DOFade(0.0f, CountDownFadeEachSeconds); }

void GameUIManager::CheckTime(float time) {
    char buf[32];
    // Shortest form that reads back as the same value: 60 shows as "60", 59.5 as "59.5".
    size_t n = NumberFormat::Shortest(time, buf, sizeof buf);
    // The view carries its length, so the buffer needs no terminating zero.
    _wired.timeText->SetText(std::string_view(buf, n));
}

void GameUIManager::ActiveCurtainCall(bool isOpen, float time) {
    // Switches at the start of the fade in both directions: an opening curtain catches touches
    // while still clear, and a closing one lets them through while still visible.
    _wired.curtainCall->SetRaycastTarget(isOpen);
    TweenManager::Kill(_wired.curtainCall);
    if (time <= 0) {
        _wired.curtainCall->SetAlpha(isOpen ? 1.0f : 0.0f);
        return;
    }
    _wired.curtainCall->DOFade(isOpen ? 1.0f : 0.0f, time);
}

// Needs both tests: at the start of an opening only the raycast flag is set, and during a closing
// only the alpha is left. The small threshold counts a nearly clear curtain as gone.
bool GameUIManager::CurtainShown() const {
    return _wired.curtainCall->RaycastTarget() || _wired.curtainCall->GetColor().a > 0.001f;
}

void GameUIManager::GameResult(bool isVictory, float time, float delay) {
    // Draws the bar for the level just played, which is where the later move of StageDirect starts
    // from.
    SetStage();
    _wired.resultText->SetText(GameStrings::Text(isVictory ? GameStrings::Id::Victory : GameStrings::Id::Defeat));
    _wired.winShowLogo->SetActive(isVictory);
    _wired.loseShowLogo->SetActive(!isVictory);
    if (isVictory) {
        Play(_wired.resultVictoryParticle);
        Stop(_wired.resultDefeatParticle);
    } else {
        Stop(_wired.resultVictoryParticle);
        Play(_wired.resultDefeatParticle);
    }
    SetGroup(UIPageLevel::Result, time, delay);
    GameResultShowTarnAds();
    // StopResultDirect finds this coroutine by its name, so the two strings must stay the same.
    StartCoroutine("WaitDirect", WaitDirect(isVictory));
}

void GameUIManager::GameResultShowTarnAds() {
    ChannelSdk& sdk = ChannelSdk::Get();
    sdk.HideBanner();
    sdk.ShowBigNative();
    StartCoroutine("ShowInter", ShowInter());
}

Coroutine GameUIManager::ShowInter() {
    co_await Yielders::Get(ShowInterDelaySeconds);
    ChannelSdk::Get().ShowInter();
}

Coroutine GameUIManager::WaitDirect(bool isVictory) {
    co_await Yielders::Get(WaitDirectSeconds);
    StageDirect(isVictory);
}

// Sets one node of the chapter bar to its reached or unreached look; index 0 of the sprites and
// colours is reached, 1 is not. Places outside the chapter return before they can index the
// images.
void GameUIManager::SetNode(int place, bool reached) {
    // The chapter's start and its gold stage keep their own pictures.
    if (place <= 0 || place >= ChapterLength || place == GoldStagePlace) return;
    UiImage* node = _wired.stageClearImages[static_cast<size_t>(place)];
    size_t k = reached ? 0 : 1;
    node->SetSprite(_wired.stageClearSprites[k]);
    node->SetColor(_wired.stageClearColors[k]);
}

void GameUIManager::SetStage() {
    ShowNumber(_wired.addCoinUI, _data->GetAcquireCoin());
    // The place within the chapter. A level that is a multiple of ChapterLength gives 0: no node
    // is reached and the gauge is empty.
    int c = _currentLevel % ChapterLength;
    for (int p = 1; p <= c; ++p) SetNode(p, true);
    // Marks the rest up to place 7 as unreached. With c = 5 the loop above covers 1 to 5 and this
    // one 6 and 7, apart from the places SetNode skips.
    if (c <= 6) {
        for (int p = c + 1; p <= 7; ++p) SetNode(p, false);
    }
    // A gauge move still running would overwrite the value set next.
    TweenManager::Kill(_wired.stageGauge);
    _wired.stageGauge->SetValue(_stageGagueValue * static_cast<float>(c));
    SetChapterTexts(_currentLevel);
}

// Labels consecutive chapters, starting with the one that holds the level and counting from 1:
// level 0 gives 1, 2 and so on, and the first level of the next chapter moves each number up by
// one.
void GameUIManager::SetChapterTexts(int level) {
    for (size_t i = 0; i < _wired.stageTexts.size(); ++i)
        ShowNumber(_wired.stageTexts[i], level / ChapterLength + 1 + static_cast<int>(i));
}

// Overwrites _scratch, so a caller that builds its own text there must hand it to its label before
// calling this.
void GameUIManager::ShowNumber(UiText* text, int value) {
    _scratch.clear();
    NumberFormat::AppendInt(_scratch, value);
    text->SetText(_scratch);
}

void GameUIManager::ShowCoins() { ShowNumber(_wired.coinUI, _data->GetCoin()); }

// Moves the bar one step on after a victory; a defeat leaves it where SetStage drew it. The next
// level and place are kept in members because the completion callbacks take no arguments.
// _currentLevel does not change here; the lobby methods set it.
void GameUIManager::StageDirect(bool isVictory) {
    if (!isVictory) return;
    _directNext = _currentLevel + 1;
    _directPlace = _directNext % ChapterLength;
    TweenManager::Kill(_wired.stageGauge);
    // Place 0 means that the next level opens a new chapter. The gauge then fills to its end
    // first, and OnGaugeChapter empties it, instead of sliding back to 0.
    if (_directPlace != 0) {
        _wired.stageGauge->DOValue(_stageGagueValue * static_cast<float>(_directPlace), StageGaugeSeconds)
            ->OnComplete(this, &GameUIManager::OnGaugeStep);
    } else {
        _wired.stageGauge->DOValue(1.0f, StageGaugeSeconds)->OnComplete(this, &GameUIManager::OnGaugeChapter);
    }
}

void GameUIManager::OnGaugeStep() {
    int p = _directPlace;
    // The gold stage gets neither the effect nor a new picture, in line with SetNode.
    if (p == GoldStagePlace) return;
    // The effect may be missing. Stopping it before Play starts it afresh if it is still running.
    if (ParticleSystem* effect = _wired.stageParticles[static_cast<size_t>(p)]) {
        effect->Stop();
        effect->Play();
    }
    SetNode(p, true);
}

// Runs when the gauge is full: empties it for the new chapter and moves the chapter numbers on to
// the next level's.
void GameUIManager::OnGaugeChapter() {
    _wired.stageGauge->SetValue(0);
    SetChapterTexts(_directNext);
}

// Fills the rows from the order as given, the first entry being place 1, and hides the rows left
// over. Entries beyond the last row are not listed, and the player's place is found only among the
// listed ones.
void GameUIManager::FinalStanding(const std::vector<StandingEntry>& order) {
    // -1 stands for no player among the rows and hides the place line below.
    _playerPlace = -1;
    // The panel fits the rows it lists: one column of up to four, or two of four.
    const size_t shown = std::min(order.size(), _wired.standing.size());
    const bool twoColumns = shown > 4;
    // Clamped to 1 to 4 rows, so an empty list still gets a panel one row high, 24 + 46 = 70.
    // Three entries give 340 by 162, and six give 660 by 208.
    const float rowsHigh = static_cast<float>(std::min<size_t>(std::max<size_t>(shown, 1), 4));
    if (RectTransform* panel = _wired.standingPanel->GetComponent<RectTransform>())
        panel->SetSizeDelta(Vector2(twoColumns ? 660.0f : 340.0f, 24.0f + 46.0f * rowsHigh));
    for (size_t i = 0; i < _wired.standing.size(); ++i) {
        StandingRow& row = _wired.standing[i];
        bool used = i < order.size();
        row.row->SetActive(used);
        if (!used) continue;
        if (RectTransform* r = row.row->GetComponent<RectTransform>()) {
            // The first four rows go left and the rest right, each column counting from the top:
            // index 5 lands at x 162, y -12 - 46 * 1 = -58.
            float x = !twoColumns ? 0.0f : i < 4 ? -162.0f : 162.0f;
            r->SetAnchoredPosition(Vector2(x, -12.0f - 46.0f * static_cast<float>(i % 4)));
        }
        const StandingEntry& e = order[i];
        if (e.isPlayer) _playerPlace = static_cast<int>(i);
        row.swatch->SetColor(e.color);
        // The player's own row stands out from the others.
        row.background->SetColor(e.isPlayer ? Color(1, 0.8f, 0.2f, 0.45f) : Color(1, 1, 1, 0.12f));
        _scratch.clear();
        NumberFormat::AppendInt(_scratch, static_cast<int>(i) + 1);
        _scratch += ' ';
        _scratch.append(e.id.data(), e.id.size());
        // Has to come before ShowNumber, which reuses _scratch for the total.
        row.name->SetText(_scratch);
        ShowNumber(row.total, e.total);
    }
    _wired.placeText->gameObject()->SetActive(_playerPlace >= 0);
    if (_playerPlace < 0) return;
    int n = _playerPlace + 1;
    // PlaceLine clears _scratch itself, so the last row's text does not leak in. The stored place
    // counts from 0 and the shown one from 1.
    GameStrings::PlaceLine(GameStrings::Current(), n, _scratch);
    _wired.placeText->SetText(_scratch);
}
