#include "presentation/RankDisplay.h"

#include "platform/log/Assert.h"
#include "platform/math/NumberFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {
void AppendInt(std::string& s, int v) {
    char buf[16];
    s.append(buf, NumberFormat::Shortest(static_cast<float>(v), buf, sizeof buf));
}
}  // namespace

void RankDisplay::Init() {
    HAULERS_ASSERT(_wired.text && _wired.countText && _wired.totalText && _wired.up && _wired.down && _wired.same,
                   "a rank row is wired with its texts and arrows before Init");
    _transform = transform();
}

void RankDisplay::UnInit() { _transform = nullptr; }

void RankDisplay::Text(int rank, int upDownSame, std::string_view id, int goldNumber, int ironNumber, int stoneNumber,
                       int woodNumber) {
    sb.clear();
    AppendInt(sb, rank + 1);
    sb += ' ';
    sb.append(id.data(), id.size());
    _wired.text->SetText(sb);
    sb.clear();
    AppendInt(sb, goldNumber + ironNumber + stoneNumber + woodNumber);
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
