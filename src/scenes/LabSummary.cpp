/*
 * Gathers match records, given as JSON objects, into running means and counts and prints them as
 * aligned text tables. Add files each match under ordinary levels or gold stages, and an ordinary
 * one also under its level band; Table then formats what has been gathered. Missing or non-numeric
 * fields take a fallback or are skipped. SetBands has to come before the first Add, because it
 * clears the band counts.
 */
#include "scenes/LabSummary.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "scenes/MatchRecorder.h"

namespace {

// A fractional number is cut to its whole part, and a value that is not an object gives the
// fallback, since find then finds nothing.
int IntOr(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

double NumberOr(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// Grows the vector with empty entries up to the index: asking for 3 in an empty vector makes four.
// The reference holds only until the next growth.
template <class T>
T& At(std::vector<T>& v, size_t i) {
    if (v.size() <= i) v.resize(i + 1);
    return v[i];
}

// The arguments are doubles, so formats must use %f forms even for counts; those a format does not
// use are ignored. One call adds at most 159 characters.
void Append(std::string& out, const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    out += buf;
}

}  // namespace

void LabSummary::Mean::Add(double v) {
    // The first value sets both ends; compared with the initial 0, a smallest value of 5 would be
    // lost.
    min = n ? std::min(min, v) : v;
    max = n ? std::max(max, v) : v;
    sum += v;
    ++n;
}

void LabSummary::SetBands(std::vector<int> firstLevels) {
    _firstLevels = std::move(firstLevels);
    // Levels before the first band play on the scene's own values: a group of their own.
    if (_firstLevels.empty() || _firstLevels.front() > 0) _firstLevels.insert(_firstLevels.begin(), 0);
    // Starts 10 and 20 become 0, 10 and 20, which gives three bands: 0-9, 10-19 and 20 and later.
    _bands.assign(_firstLevels.size(), Band{});
}

void LabSummary::AddToBand(const nlohmann::json& match) {
    if (_bands.empty()) SetBands({});
    int level = IntOr(match, "level", 0);
    // Walks to the last band that starts at or below the level: with starts 0, 10 and 20, level 15
    // lands in band 1. The first band also takes anything lower.
    size_t b = 0;
    while (b + 1 < _firstLevels.size() && _firstLevels[b + 1] <= level) ++b;
    Band& band = _bands[b];
    ++band.matches;
    // Places count from 0. A missing place becomes -1 and enters neither count, though the match
    // still counts as played.
    int place = IntOr(match, "playerPlace", -1);
    if (place == 0) ++band.first;
    if (place >= 0 && place < 3) ++band.topThree;
    band.coins.Add(IntOr(match, "coins", 0));
    auto homes = match.find("homes");
    if (homes == match.end() || !homes->is_array()) return;
    // Stays -1 when no home has a slot other than 0, so such a match adds nothing to the mean,
    // while a best total of 0 does count. A home without a slot is read as slot 0 and passed over.
    int best = -1;
    for (const nlohmann::json& h : *homes) {
        if (IntOr(h, "slot", 0) != 0) best = std::max(best, IntOr(h, "total", 0));
    }
    if (best >= 0) band.bestBot.Add(best);
    if (homes->size() >= 2) band.margin.Add(IntOr((*homes)[0], "total", 0) - IntOr((*homes)[1], "total", 0));
}

void LabSummary::WriteBands(std::string& out) const {
    out += "\nordinary levels by band:\n";
    out += "  levels        played  player first  top three  best bot  winner's margin  coins\n";
    for (size_t b = 0; b < _bands.size(); ++b) {
        const Band& k = _bands[b];
        char range[48];
        if (b + 1 < _firstLevels.size())
            std::snprintf(range, sizeof range, "%d-%d", _firstLevels[b], _firstLevels[b + 1] - 1);
        else std::snprintf(range, sizeof range, "%d and later", _firstLevels[b]);
        char buf[96];
        std::snprintf(buf, sizeof buf, "  %-13s %6d", range, k.matches);
        out += buf;
        // An empty band shows only its range and count; the shares below would divide by zero.
        if (k.matches == 0) {
            out += "\n";
            continue;
        }
        Append(out, "  %11.1f%%  %8.1f%%", 100.0 * k.first / k.matches, 100.0 * k.topThree / k.matches);
        Append(out, "  %8.1f  %15.1f  %5.1f\n", k.bestBot.Value(), k.margin.Value(), k.coins.Value());
    }
}

void LabSummary::Add(const nlohmann::json& match) {
    // Text that failed to parse arrives here as a non-object and is not counted as a match.
    if (!match.is_object()) return;
    auto gold = match.find("goldStage");
    const bool isGold = gold != match.end() && gold->is_boolean() && gold->get<bool>();
    if (!isGold) AddToBand(match);
    Kind& k = _kinds[isGold ? 1 : 0];
    ++k.matches;
    auto homes = match.find("homes");
    if (homes != match.end() && homes->is_array()) {
        for (const nlohmann::json& h : *homes) {
            int place = IntOr(h, "place", -1);
            if (place >= 0) At(k.placeTotals, static_cast<size_t>(place)).Add(IntOr(h, "total", 0));
        }
        // Homes are listed in final order: the winner's lead over the runner-up.
        if (homes->size() >= 2) k.margin.Add(IntOr((*homes)[0], "total", 0) - IntOr((*homes)[1], "total", 0));
    }
    int place = IntOr(match, "playerPlace", -1);
    if (place >= 0) ++At(k.playerPlaces, static_cast<size_t>(place));
    k.coins.Add(IntOr(match, "coins", 0));
    auto field = match.find("fieldPieces");
    if (field != match.end() && field->is_array()) {
        for (size_t i = 0; i < field->size() && i < k.field.size(); ++i) {
            // A sample that is not a number is skipped without shifting the later ones, so each
            // index keeps its own sample time.
            if ((*field)[i].is_number()) k.field[i].Add((*field)[i].get<double>());
        }
    }
    // A missing count is left out of the mean, whereas missing coins above are counted as 0.
    if (match.contains("piecesLeft")) k.piecesLeft.Add(IntOr(match, "piecesLeft", 0));
    auto slots = match.find("slots");
    if (slots == match.end() || !slots->is_array()) return;
    for (const nlohmann::json& s : *slots) {
        int index = IntOr(s, "slot", -1);
        if (index < 0) continue;
        Slot& slot = At(k.slots, static_cast<size_t>(index));
        int deliveries = IntOr(s, "deliveries", 0);
        slot.pickups.Add(IntOr(s, "pickups", 0));
        slot.deliveries.Add(deliveries);
        // A mean of per-match ratios: 6 items in 2 deliveries and 10 in 10 give 3 and 1, so 2.0,
        // not 16 / 12. A match without deliveries has no ratio and is left out.
        if (deliveries > 0) slot.items.Add(static_cast<double>(IntOr(s, "items", 0)) / deliveries);
        slot.strikes.Add(IntOr(s, "strikes", 0));
        slot.stuns.Add(IntOr(s, "stuns", 0));
        auto seconds = s.find("seconds");
        if (seconds == s.end() || !seconds->is_object()) continue;
        // Slot::seconds has 8 entries, so SlotStateNames must not have more. A state missing from
        // the record adds 0 seconds.
        for (size_t i = 0; i < SlotStateNames.size(); ++i)
            slot.seconds[i].Add(NumberOr(*seconds, SlotStateNames[i], 0));
    }
}

// The column widths in the formats match the header texts, so the two have to change together.
void LabSummary::Write(std::string& out, const char* title, const Kind& k) {
    Append(out, "\n");
    out += title;
    Append(out, ": %.0f levels\n", k.matches);
    if (k.matches == 0) return;
    out += "  mean final total by place:";
    for (size_t i = 0; i < k.placeTotals.size(); ++i)
        Append(out, "  %.0f: %.1f", static_cast<double>(i + 1), k.placeTotals[i].Value());
    out += "\n";
    out += "  slot  pick-ups  deliveries  items/delivery  strikes  stunned | seconds per state:\n";
    out += "                                                                |";
    for (const char* name : SlotStateNames) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %10s", name);
        out += buf;
    }
    out += "\n";
    for (size_t i = 0; i < k.slots.size(); ++i) {
        const Slot& s = k.slots[i];
        Append(out, "  %4.0f  %8.1f  %10.1f", static_cast<double>(i), s.pickups.Value(), s.deliveries.Value());
        Append(out, "  %14.2f  %7.1f  %7.1f |", s.items.Value(), s.strikes.Value(), s.stuns.Value());
        for (const Mean& m : s.seconds) Append(out, " %10.1f", m.Value());
        out += "\n";
    }
    out += "  pieces on the field at";
    for (size_t i = 0; i < k.field.size(); ++i) {
        // Sample times no match reached are left out instead of being shown as 0.
        if (k.field[i].n) Append(out, "  %.0f s: %.1f", FieldSampleSeconds[i], k.field[i].Value());
    }
    Append(out, ";  left at time-up: %.1f\n", k.piecesLeft.Value());
    out += "  player's place:";
    for (size_t i = 0; i < k.playerPlaces.size(); ++i) {
        // The share is of all matches of this kind, so the line adds up to less than 100% when
        // some had no player place.
        Append(out, "  %.0f: %.0f%%", static_cast<double>(i + 1), 100.0 * k.playerPlaces[i] / k.matches);
    }
    out += "\n";
    Append(out, "  coins per level: mean %.1f, min %.0f, max %.0f\n", k.coins.Value(), k.coins.min, k.coins.max);
    if (k.margin.n) {
        Append(out, "  winner's margin: mean %.1f, min %.0f, max %.0f\n", k.margin.Value(), k.margin.min, k.margin.max);
    }
}

std::string LabSummary::Table() const {
    std::string out;
    Append(out, "summary of %.0f levels\n", Matches());
    Write(out, "ordinary levels", _kinds[0]);
    Write(out, "gold stages", _kinds[1]);
    // Bands hold ordinary levels only, so a run of nothing but gold stages gets no band table.
    if (_kinds[0].matches > 0) WriteBands(out);
    return out;
}
