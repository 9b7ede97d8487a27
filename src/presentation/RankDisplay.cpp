/*
 * Turns ranking numbers into the texts and arrows of one row. The Text overload with separate
 * material numbers packs them into a per-kind array and hands over to the other, which writes
 * place, name and count; Total writes the home's total on its own, so a full refresh needs both
 * calls. Each string is built in the shared buffer sb, which is cleared before every use.
 */
#include "presentation/RankDisplay.h"

#include "platform/log/Assert.h"
#include "platform/math/NumberFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <numeric>

#include "world/MaterialKind.h"

using NumberFormat::AppendInt;

void RankDisplay::Init() {
    HAULERS_ASSERT(_wired.text && _wired.countText && _wired.totalText && _wired.up && _wired.down && _wired.same,
                   "a rank row is wired with its texts and arrows before Init");
    _transform = transform();
}

void RankDisplay::UnInit() { _transform = nullptr; }

void RankDisplay::Text(int rank, int upDownSame, std::string_view id, int goldNumber, int ironNumber, int stoneNumber,
                       int woodNumber) {
    KindCounts counts{};
    counts[ToIndex(MaterialKind::Gold)] = goldNumber;
    counts[ToIndex(MaterialKind::Iron)] = ironNumber;
    counts[ToIndex(MaterialKind::Stone)] = stoneNumber;
    counts[ToIndex(MaterialKind::Wood)] = woodNumber;
    Text(rank, upDownSame, id, counts);
}

void RankDisplay::Text(int rank, int upDownSame, std::string_view id, const KindCounts& counts) {
    sb.clear();
    // Ranks count from 0 but are shown from 1: rank 2 with the id Bo reads "3 Bo".
    AppendInt(sb, rank + 1);
    sb += ' ';
    sb.append(id.data(), id.size());
    _wired.text->SetText(sb);
    sb.clear();
    AppendInt(sb, std::accumulate(counts.begin(), counts.end(), 0));
    _wired.countText->SetText(sb);
    _wired.up->SetActive(upDownSame == 0);
    _wired.down->SetActive(upDownSame == 1);
    _wired.same->SetActive(upDownSame != 0 && upDownSame != 1);
}

void RankDisplay::Total(int materialNumber) {
    sb.clear();
    AppendInt(sb, materialNumber);
    _wired.totalText->SetText(sb);
}
