#include "presentation/RankDisplay.h"

#include <charconv>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {
void AppendInt(std::string& s, int v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}
}  // namespace

void RankDisplay::Init() { _transform = transform(); }

void RankDisplay::UnInit() { _transform = nullptr; }

void RankDisplay::Text(int rank, int upDownSame, std::string_view id, int goldNumber, int ironNumber, int stoneNumber,
                       int woodNumber) {
    sb.clear();
    AppendInt(sb, rank + 1);
    sb += ' ';
    sb.append(id.data(), id.size());
    if (_text) _text->SetText(sb);
    sb.clear();
    AppendInt(sb, goldNumber + ironNumber + stoneNumber + woodNumber);
    if (_countText) _countText->SetText(sb);
    if (_up) _up->SetActive(upDownSame == 0);
    if (_down) _down->SetActive(upDownSame == 1);
    if (_same) _same->SetActive(upDownSame != 0 && upDownSame != 1);
}

void RankDisplay::Total(int materialNumber) {
    if (!_totalText) return;
    sb.clear();
    AppendInt(sb, materialNumber);
    _totalText->SetText(sb);
}
