#pragma once
// The balance table of a headless run: read back from the report's match lines, ordinary levels
// and gold stages apart. Per place the mean final total; per character slot the mean pick-ups,
// deliveries, items per delivery, strikes, times stunned and seconds per state; the pieces on the
// field over the match and at time-up; where the player finished; coins per level; the winner's
// margin over the runner-up. Ordinary levels are also told by level band (the scene's bands):
// where the player finished, the best bot's total, the winner's margin and the coins.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class LabSummary {
public:
    // The first levels of the scene's bands, ascending; without any, one group holds every level.
    void SetBands(std::vector<int> firstLevels);
    // One report line (a match). Fields missing from an older report count as absent.
    void Add(const nlohmann::json& match);
    // The table, several lines, each ending with a newline.
    std::string Table() const;
    int Matches() const { return _kinds[0].matches + _kinds[1].matches; }

private:
    struct Mean {
        double sum = 0;
        int n = 0;
        double min = 0, max = 0;
        void Add(double v);
        double Value() const { return n ? sum / n : 0; }
    };
    struct Slot {
        Mean pickups, deliveries, items, strikes, stuns;
        std::array<Mean, 8> seconds;
    };
    struct Kind {
        int matches = 0;
        std::vector<Mean> placeTotals;
        std::vector<Slot> slots;
        std::array<Mean, 4> field;
        Mean piecesLeft, coins, margin;
        std::vector<int> playerPlaces;  // matches per final place of the player
    };
    // Ordinary levels of one band.
    struct Band {
        int matches = 0, first = 0, topThree = 0;
        Mean bestBot, margin, coins;
    };
    static void Write(std::string& out, const char* title, const Kind& k);
    void AddToBand(const nlohmann::json& match);
    void WriteBands(std::string& out) const;
    std::array<Kind, 2> _kinds;  // ordinary, gold stage
    std::vector<int> _firstLevels;
    std::vector<Band> _bands;  // one before the first band when it starts above level 0
};
