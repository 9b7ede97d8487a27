// The in-match rank rows: the top three homes by delivered total, with an arrow for each move,
// and the player's own row under the missile line while the player is fourth or lower.
#include <algorithm>

#include "characters/MyCharacter.h"
#include "platform/scene/GameObject.h"
#include "presentation/GameUIManager.h"
#include "presentation/RankDisplay.h"
#include "world/Home.h"

// Ranks reach the screen in two steps: the characters are flattened into plain entries, and the
// rows are then written from those entries alone, a place being just an index into the list. Both
// lists must come best first, as nothing here sorts them. The buffers belong to the manager and
// are cleared rather than remade, so their storage is reused.
void GameUIManager::Rank(const std::vector<MyCharacter*>& characters, const std::vector<MyCharacter*>& prevCharacters) {
    _entries.clear();
    _prevKeys.clear();
    for (MyCharacter* c : characters) {
        RankEntry e;
        e.key = c;
        if (c) {
            e.id = c->ID;
            e.isPlayer = c->Type() == CharacterType::Player;
            if (Home* h = c->MyHome()) {
                e.counts = h->KindNumbers();
                e.materialNumber = h->MaterialNumber();
            }
        }
        // A null character still takes an entry, empty and with zero totals, so the places after
        // it do not shift.
        _entries.push_back(e);
    }
    for (MyCharacter* c : prevCharacters) _prevKeys.push_back(c);
    RankEntries(_entries, _prevKeys);
}

void GameUIManager::RankEntries(const std::vector<RankEntry>& characters, const std::vector<const void*>& prevKeys) {
    bool playerBelow = false;
    for (int r = 0; r < static_cast<int>(characters.size()); ++r) {
        const RankEntry& e = characters[static_cast<size_t>(r)];
        auto it = std::find(prevKeys.begin(), prevKeys.end(), e.key);
        int b = it == prevKeys.end() ? -1 : static_cast<int>(it - prevKeys.begin());
        int upDownSame = -1;
        // A lower index is a better place: moving from 2 to 0 gives 0, from 0 to 2 gives 1, and an
        // unchanged place gives -1.
        if (b != -1) upDownSame = r < b ? 0 : r > b ? 1 : -1;
        if (r <= 2 && _wired.rank[static_cast<size_t>(r)]) {
            _wired.rank[static_cast<size_t>(r)]->Text(r, upDownSame, e.id, e.counts);
            _wired.rank[static_cast<size_t>(r)]->Total(e.materialNumber);
        }
        if (r > 2 && e.isPlayer && _wired.playerRank) {
            playerBelow = true;
            _wired.playerRank->Text(r, upDownSame, e.id, e.counts);
            _wired.playerRank->Total(e.materialNumber);
        }
    }
    if (_wired.playerRank) _wired.playerRank->gameObject()->SetActive(playerBelow);
}
