/*
 * Lays the race's summary out as rows of coloured pieces first and turns them into bytes
 * afterwards. raceBulletin hands one Bulletin to the add functions, which append their rows in
 * call order, and then passes the rows that fit to rowBytes. There each row is cut to the width
 * and, in Ansi mode, colour sequences are put in where the colour changes. Both modes share the
 * same rows; apart from those sequences the mode only picks the characters for bars and rules.
 */
#include "bulletin.h"

#include <algorithm>

#include "frame/text.h"
#include "pagetext.h"
#include "race/racenames.h"

namespace rv {

namespace {

// The PC colours by ANSI number; bright is SGR 1.
struct Colour {
    // 0 to 7; sgr adds 30 to it, and 40 to the background.
    int foreground = 7;
    bool bright = false;
    int background = 0;
    // rowBytes compares colours with this to leave out sequences that would change nothing.
    bool operator==(const Colour&) const = default;
};
// Also the colour rowBytes takes to be in force at the start of each row.
constexpr Colour kPlain{7, false, 0};
constexpr Colour kTitle{7, true, 4};
constexpr Colour kLabel{3, true, 0};
constexpr Colour kValue{6, true, 0};
constexpr Colour kRace{5, true, 0};
constexpr Colour kDim{0, true, 0};
constexpr Colour kBar{1, true, 0};

// This limit and kPlayers keep the bulletin within its 24 rows: title 2, facts 5, players at most
// 8, days at most 6 and footer 2 make 23.
constexpr int kDays = 5;        // the last game days shown
constexpr int kPlayers = 6;     // the players listed; more are counted
// The columns before the bar take 46 characters, so the longest bar ends at 76 of the 79 columns.
constexpr int kBarRoom = 30;

// A stretch of text in one colour. The text holds one byte for each column and no escape
// sequences, since rowBytes measures the width by its size.
struct Piece {
    std::string text;
    Colour colour;
};
using Row = std::vector<Piece>;

struct Bulletin {
    BulletinColour mode;
    std::vector<Row> rows;
    void add(Row row) { rows.push_back(std::move(row)); }
    void blank() { rows.push_back({}); }
    // 0xDB is the full block of code page 437. The length must not be negative: the cast would
    // turn it into a huge count.
    std::string bar(int length) const { return std::string(static_cast<std::size_t>(length), mode == BulletinColour::Ansi ? '\xDB' : '#'); }
    // 0xC4 is the horizontal line of code page 437.
    char rule() const { return mode == BulletinColour::Ansi ? '\xC4' : '-'; }
};

// The leading 0 resets first, so that brightness or background of the colour before does not
// linger. kTitle gives ESC[0;1;37;44m.
std::string sgr(const Colour& c) {
    return "\x1b[0;" + std::string(c.bright ? "1;" : "") + std::to_string(30 + c.foreground) + ";" +
           std::to_string(40 + c.background) + "m";
}

// The row's bytes, cut at the bulletin's width.
std::string rowBytes(const Row& row, BulletinColour mode) {
    std::string out;
    // Counts the visible text only; the colour sequences take no columns.
    std::size_t used = 0;
    Colour current = kPlain;
    for (const Piece& p : row) {
        // Cannot wrap below zero, because no piece is added beyond the room left. With 74 columns
        // used, a piece of 10 characters keeps its first 5.
        const std::size_t room = static_cast<std::size_t>(kBulletinColumns) - used;
        const std::string text = p.text.substr(0, room);
        // Skips optional pieces left empty and those past the edge before a colour sequence is
        // written for them.
        if (text.empty()) continue;
        if (mode == BulletinColour::Ansi && !(p.colour == current)) {
            out += sgr(p.colour);
            current = p.colour;
        }
        out += text;
        used += text.size();
    }
    // Puts the terminal back to plain before the line end, which the next row relies on when it
    // starts with current at kPlain.
    if (mode == BulletinColour::Ansi && !(current == kPlain)) out += sgr(kPlain);
    return out + "\r\n";
}

std::string pad(const std::string& t, int width, bool left = true) { return padText(t, width, left); }
std::string num(std::int64_t v) { return std::to_string(v); }

// The title is padded to the full width so that its coloured background runs across the whole row.
void addTitle(Bulletin& b, const RaceReport& r) {
    const std::string title = std::string("  ") + kRaceName + "  -  game day " + num(r.currentDay);
    b.add({{pad(title, kBulletinColumns), kTitle}});
    b.blank();
}

void addFacts(Bulletin& b, const RaceReport& r, const RacePicture& p) {
    std::string home;
    // Home sectors 12 and 40 give ", home sector 12, 40"; without one the text stays empty and the
    // sentence still reads well.
    for (std::int16_t h : r.homeSectors) home += (home.empty() ? ", home sector " : ", ") + num(h);
    b.add({{pad("Corporation", 13), kLabel},
           {r.corpRecord == 0 ? std::string("none") : std::string(kRaceCorporationName), kRace}});
    std::string growth = p.uninstallFile ? " (" + num(p.installedSectors) + " at installation)" : "";
    b.add({{pad("Territory", 13), kLabel},
           {num(static_cast<std::int64_t>(r.territory.size())), kValue},
           {std::string(" sectors of ") + kRaceNebulaName + home + growth, kPlain}});
    b.add({{pad("Planets", 13), kLabel},
           {num(static_cast<std::int64_t>(r.planets.size())), kValue},
           {pad(" (" + num(p.claimedPlanets) + " claimed)", 16), kPlain},
           {"Fighters ", kLabel},
           {countText(r.fighters), kValue},
           {" in " + num(r.fighterSectors) + " sectors", kPlain}});
    b.add({{pad("Mines", 13), kLabel},
           {countText(r.armidMines), kValue},
           {" armid, ", kPlain},
           {countText(r.limpetMines), kValue},
           {" limpet in " + num(r.mineSectors) + " sectors; on " + num(r.shipsWithRaceLimpets) + " ships", kPlain}});
    b.blank();
}

void addPlayers(Bulletin& b, const RaceReport& r) {
    b.add({{pad("Players", 11) + pad("name", 13) + pad("turns", 5, false) + pad("kills", 6, false) +
                pad("deaths", 7, false) + pad("sector", 7, false) + "  ship",
            kLabel}});
    // When there are too many players, one row is given up for the count: six are all shown, eight
    // give five names and "... and 3 more".
    const std::size_t shown = r.players.size() > static_cast<std::size_t>(kPlayers) ? kPlayers - 1 : r.players.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const RacePlayerLine& pl = r.players[i];
        // The alias takes 10 + 1 columns and the name 12 + 1, matching the heading's 11 and 13.
        // The "out until day" remark appears only for a day later than the current one.
        b.add({{pad(bulletinText(pl.alias), 10) + " ", kRace},
               {pad(bulletinText(pl.realName), 12) + " ", kPlain},
               {pad(num(pl.turnsLeft), 5, false) + pad(num(pl.kills), 6, false) + pad(num(pl.deaths), 7, false) +
                    pad(num(pl.sector), 7, false),
                kValue},
               {"  " + (pl.ship == 0 ? std::string("no ship") : bulletinText(pl.shipName)) +
                    (pl.lastOnDay > r.currentDay ? ", out until day " + num(pl.lastOnDay) : std::string()),
                kPlain}});
    }
    if (shown < r.players.size()) b.add({{"  ... and " + num(static_cast<std::int64_t>(r.players.size() - shown)) + " more", kDim}});
    if (r.players.empty()) b.add({{"  none", kDim}});
    b.blank();
}

void addDays(Bulletin& b, const RacePicture& p) {
    b.add({{pad("Game day", 11) + pad("ports", 6, false) + pad("ships", 6, false) + pad("planets", 8, false) +
                pad("killed", 7, false) + pad("msgs", 6, false) + "  deeds",
            kLabel}});
    if (p.days.empty()) {
        b.add({{"  No deed of the race in the journal yet.", kDim}});
        return;
    }
    // Takes the last kDays entries of the list: of eight entries, those from index 3 on. A game
    // day without an entry gets no row here.
    const std::size_t first = p.days.size() > static_cast<std::size_t>(kDays) ? p.days.size() - kDays : 0;
    // Starts at 1 so that the division below has no zero divisor when no shown day has a port,
    // ship or planet to count.
    int most = 1;
    for (std::size_t i = first; i < p.days.size(); ++i) {
        const DayDeeds& d = p.days[i];
        most = std::max(most, d.portsDestroyed + d.shipsDestroyed + d.planetsTaken);
    }
    for (std::size_t i = first; i < p.days.size(); ++i) {
        const DayDeeds& d = p.days[i];
        const int deeds = d.portsDestroyed + d.shipsDestroyed + d.planetsTaken;
        // Scales to the busiest day shown, with at least one character for a day that has deeds.
        // If that day has 45, 20 deeds give 600 / 45 = 13 characters, and 1 deed, which divides to
        // 0, is raised to 1.
        const int length = deeds == 0 ? 0 : std::max(1, deeds * kBarRoom / most);
        b.add({{pad(num(d.day), 11), kPlain},
               {pad(num(d.portsDestroyed), 6, false) + pad(num(d.shipsDestroyed), 6, false) +
                    pad(num(d.planetsTaken), 8, false) + pad(num(d.playersKilled), 7, false) + pad(num(d.messages), 6, false) + "  ",
                kValue},
               {b.bar(length), kBar}});
    }
}

// A missing message or journal file shows as "-", which tells it apart from a file with a count of
// 0.
void addFooter(Bulletin& b, const RaceReport& r) {
    b.add({{std::string(static_cast<std::size_t>(kBulletinColumns), b.rule()), kDim}});
    b.add({{"Messages to players ", kLabel},
           {r.messageFile ? num(r.messagesToHumans) : std::string("-"), kValue},
           {"   Journal entries ", kLabel},
           {r.journalFile ? num(r.journalEntries) : std::string("-"), kValue},
           {r.journalFile ? " (" + num(r.journalEntriesNamingRace) + " naming the race)" : std::string(), kPlain}});
}

}  // namespace

std::string raceBulletin(const RaceReport& r, const RacePicture& p, BulletinColour mode) {
    Bulletin b{mode, {}};
    addTitle(b, r);
    if (!r.installed()) {
        b.add({{"The race is not installed in this game.", kPlain}});
    } else {
        addFacts(b, r, p);
        addPlayers(b, r);
        addDays(b, p);
        addFooter(b, r);
    }
    // The caller's terminal may come in any colour: the bulletin starts from plain.
    std::string out = mode == BulletinColour::Ansi ? sgr(kPlain) : "";
    // Cuts from the bottom, so rows added beyond the limit would cost the footer first.
    const std::size_t rows = std::min(b.rows.size(), static_cast<std::size_t>(kBulletinRows));
    for (std::size_t i = 0; i < rows; ++i) out += rowBytes(b.rows[i], mode);
    return out;
}

}  // namespace rv
