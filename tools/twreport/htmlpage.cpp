/*
 * Builds one HTML page about the race that carries its style, scripts and data inside itself.
 * racePage joins the strings of the section functions, each of which turns the report, the picture
 * or both into finished markup without changing them. The chart and the tables are complete as
 * written here, but the map travels as data: mapSection leaves an empty svg, mapData writes the
 * JSON, and kMapScript fills the one from the other in the browser. Text from the game's records
 * goes through htmlText in the tables and through jsonString in the map data.
 */
#include "htmlpage.h"

#include <algorithm>

#include "hostfiles/shipclass.h"
#include "pagetext.h"
#include "race/racenames.h"

namespace rv {

namespace {

// The simulation's steps, run at once before the map is drawn: the same page always draws the
// same map.
constexpr int kLayoutTicks = 300;
// The chart shows at most this many of the last game days.
constexpr std::size_t kChartDays = 31;

// The class names are shared with kMapScript, swatch and chartSvg and must change together with
// them. Order matters, as many selectors weigh the same and the later one wins: for a sector's
// outline lane beats fed, fed beats home and home beats territory, and the shade rules must stay
// below ".sector .body" for their fill to show. The print block repeats that order with light
// colours.
constexpr const char* kStyle = R"css(
:root{--bg:#11141b;--fg:#e7e5e2;--muted:#9aa3b1;--panel:#191d27;--line:#394152;--race:#b07cd8;--gold:#f0b429}
*{box-sizing:border-box}
body{margin:0;font:15px/1.45 system-ui,"Segoe UI",Roboto,sans-serif;background:var(--bg);color:var(--fg)}
header{padding:14px 24px;border-bottom:1px solid var(--line)}
h1{margin:0;font-size:1.5em;letter-spacing:.08em}
h2{margin:0 0 8px;font-size:1.1em;color:var(--gold)}
header p{margin:4px 0 0;color:var(--muted)}
main{display:grid;grid-template-columns:minmax(0,3fr) minmax(0,2fr);gap:14px;padding:14px 24px}
section{background:var(--panel);border:1px solid var(--line);border-radius:6px;padding:12px 14px;min-width:0}
.wide{grid-column:1/-1}
#map-section{grid-row:span 2}
#map{display:block;width:100%;height:auto;max-height:80vh}
.legend{display:flex;flex-wrap:wrap;gap:4px 14px;margin:8px 0 0;padding:0;list-style:none;color:var(--muted);font-size:.85em}
.legend svg{vertical-align:middle;margin-right:4px}
dl.facts{display:grid;grid-template-columns:auto 1fr;gap:2px 12px;margin:0}
dl.facts dt{color:var(--muted)}
dl.facts dd{margin:0}
.scroll{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-size:.9em}
th,td{padding:3px 8px;border-bottom:1px solid var(--line);text-align:left;white-space:nowrap}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
td.text{white-space:normal}
.note{color:var(--muted);font-size:.85em;margin:6px 0 0}
#chart{display:block;width:100%;height:auto;max-height:280px}
.warps line{stroke:#5d6780;stroke-width:1.3}
.sector .body{fill:#262c3a;stroke:#6b7590;stroke-width:1.5}
.sector.territory .body,.sector.home .body{stroke:var(--race);stroke-width:3}
.sector.home .body{stroke:var(--gold);stroke-width:4}
.sector.fed .body{stroke:#4f8fe8;stroke-dasharray:4 2;stroke-width:2.5}
.sector.lane .body{stroke:#3cc7c7;stroke-dasharray:2 2;stroke-width:2.5}
.shade1 .body{fill:#4a2a35}.shade2 .body{fill:#6e2c35}.shade3 .body{fill:#963034}
.shade4 .body{fill:#c23a35}.shade5 .body{fill:#ea5a3c}
.sector .number{fill:#fff;font:600 10px system-ui,sans-serif;text-anchor:middle}
.planet{stroke:#11141b;stroke-width:1}.planet.race{fill:#5ad17a}.planet.other{fill:#a7aebb}
.planet.claimed{fill:#ff9f1c;stroke:#fff;stroke-width:1.5}
.ships path{fill:#f4e04d;stroke:#11141b;stroke-width:.8}.ships text{fill:#f4e04d;font:700 8px system-ui,sans-serif}
.bar.ports{fill:#ea5a3c}.bar.ships{fill:#f4e04d}.bar.planets{fill:#ff9f1c}.bar.players{fill:#b07cd8}
.axis{stroke:#5d6780;stroke-width:1}.tick{fill:var(--muted);font:10px system-ui,sans-serif}
@media (max-width:760px){main{grid-template-columns:1fr;padding:8px;gap:8px}header{padding:10px 12px}
 #map-section{grid-row:auto}
 section{padding:8px 10px}#map{max-height:none}}
@media print{:root{--bg:#fff;--fg:#000;--muted:#444;--panel:#fff;--line:#999;--gold:#000}
 main{display:block;padding:0}section{break-inside:avoid;margin:0 0 10px;border:0;padding:0}
 #map{max-height:none;max-width:18cm}.sector .body{fill:#fff}.sector .number{fill:#000}
 .shade1 .body{fill:#f8d9d4}.shade2 .body{fill:#f1b3a9}.shade3 .body{fill:#e98d7e}.shade4 .body{fill:#e16753}.shade5 .body{fill:#d94128}
 .warps line{stroke:#777}}
)css";

// Draws the map from the data element once the layout has run to its last step.
constexpr const char* kMapScript = R"js(
(function () {
  "use strict";
  var NS = "http://www.w3.org/2000/svg";
  var data = JSON.parse(document.getElementById("map-data").textContent);
  var svg = document.getElementById("map");
  var nodes = data.sectors.map(function (s) { return {id: s.n, s: s}; });
  var links = data.warps.map(function (w) { return {source: w[0], target: w[1]}; });
  var simulation = d3.forceSimulation(nodes)
      .force("link", d3.forceLink(links).id(function (d) { return d.id; }).distance(38))
      .force("charge", d3.forceManyBody().strength(-120))
      .force("x", d3.forceX(0).strength(0.05))
      .force("y", d3.forceY(0).strength(0.05))
      .force("collide", d3.forceCollide(21))
      .stop();
  for (var i = 0; i < data.ticks; ++i) simulation.tick();
  function round(v) { return Math.round(v * 10) / 10; }
  function el(name, attrs, parent) {
    var e = document.createElementNS(NS, name);
    Object.keys(attrs).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    parent.appendChild(e);
    return e;
  }
  var x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  nodes.forEach(function (n, k) {
    if (k === 0 || n.x < x0) x0 = n.x;
    if (k === 0 || n.y < y0) y0 = n.y;
    if (k === 0 || n.x > x1) x1 = n.x;
    if (k === 0 || n.y > y1) y1 = n.y;
  });
  var pad = 32;
  svg.setAttribute("viewBox", [round(x0 - pad), round(y0 - pad), round(x1 - x0 + 2 * pad), round(y1 - y0 + 2 * pad)].join(" "));
  var warps = el("g", {"class": "warps"}, svg);
  links.forEach(function (l) {
    el("line", {x1: round(l.source.x), y1: round(l.source.y), x2: round(l.target.x), y2: round(l.target.y),
                "data-warp": l.source.id + "-" + l.target.id}, warps);
  });
  var sectors = el("g", {"class": "sectors"}, svg);
  nodes.forEach(function (n) {
    var s = n.s;
    var classes = "sector " + s.kind + (s.fed ? " fed" : "") + (s.lane ? " lane" : "") + " shade" + s.shade;
    var claimed = s.planets.filter(function (p) { return p.claimed; }).length;
    var g = el("g", {"class": classes, "data-sector": s.n, "data-kind": s.kind, "data-fighters": s.fighters,
                     "data-planets": s.planets.length, "data-claimed": claimed, "data-ships": s.ships.length,
                     transform: "translate(" + round(n.x) + "," + round(n.y) + ")"}, sectors);
    var about = "Sector " + s.n + (s.kind === "home" ? " (home sector)" : s.kind === "territory" ? " (territory)" : "") +
        (s.fed ? ", FedSpace" : "") + (s.lane ? ", space lane" : "") +
        (s.fighters > 0 ? "; race fighters: " + s.fightersText : "");
    if (s.planets.length)
      about += "; planets: " + s.planets.map(function (p) { return p.name + (p.claimed ? " (claimed)" : ""); }).join(", ");
    if (s.ships.length) about += "; race ships: " + s.ships.join(", ");
    el("title", {}, g).textContent = about;
    el("circle", {"class": "body", r: 13}, g);
    el("text", {"class": "number", dy: "0.35em"}, g).textContent = String(s.n);
    s.planets.slice(0, 6).forEach(function (p, k) {
      var a = Math.PI * (0.75 + k / 3);
      el("circle", {"class": "planet " + (p.claimed ? "claimed" : p.race ? "race" : "other"),
                    cx: round(17 * Math.cos(a)), cy: round(17 * Math.sin(a)), r: 4}, g);
    });
    if (s.ships.length) {
      var m = el("g", {"class": "ships", transform: "translate(13,-13)"}, g);
      el("path", {d: "M0,-5L5,4L-5,4Z"}, m);
      if (s.ships.length > 1) el("text", {x: 6, y: -2}, m).textContent = String(s.ships.length);
    }
  });
  svg.setAttribute("data-drawn", String(nodes.length));
})();
)js";

std::string n(std::int64_t v) { return std::to_string(v); }

// Home is tested first, so a home sector that is also flagged as territory counts as home. The
// word becomes both a CSS class and the data-kind attribute, and kMapScript compares it with
// "home" and "territory" for the tooltip.
std::string sectorKind(const MapSector& s) { return s.home ? "home" : s.territory ? "territory" : "neighbour"; }

// Writes the JSON that kMapScript parses. The keys are the names the script reads, so a key
// renamed here must be renamed there too.
std::string mapData(const RacePicture& p) {
    // The number of layout steps travels with the data; the script has no number of its own.
    std::string out = "{\"ticks\":" + n(kLayoutTicks) + ",\"sectors\":[";
    for (std::size_t i = 0; i < p.sectors.size(); ++i) {
        const MapSector& s = p.sectors[i];
        // The separator goes before each element, not after it, because JSON.parse refuses a
        // trailing comma. The same pattern serves the inner lists and the warps.
        out += (i ? ",\n" : "\n");
        // n is the id by which the layout finds a sector. fighters is the plain number for the
        // script's test and attribute, fightersText the written form for the tooltip, and shade
        // picks one of the style's shade classes.
        out += "{\"n\":" + n(s.sector) + ",\"kind\":\"" + sectorKind(s) + "\",\"fed\":" + (s.fedSpace ? "true" : "false") +
               ",\"lane\":" + (s.lane ? "true" : "false") + ",\"fighters\":" + n(s.fighters) + ",\"fightersText\":\"" +
               countText(s.fighters) + "\",\"shade\":" + n(fighterShade(s.fighters)) + ",\"planets\":[";
        // jsonString brings the quotes along with the escaped name, so none are added here. The
        // script draws claimed before race, so a planet with both flags shows as claimed.
        for (std::size_t k = 0; k < s.planets.size(); ++k)
            out += std::string(k ? "," : "") + "{\"name\":" + jsonString(s.planets[k].name) +
                   ",\"race\":" + (s.planets[k].race ? "true" : "false") +
                   ",\"claimed\":" + (s.planets[k].claimed ? "true" : "false") + "}";
        out += "],\"ships\":[";
        // Only the names are sent; the script takes the number of ships from the length of this
        // list.
        for (std::size_t k = 0; k < s.ships.size(); ++k) out += std::string(k ? "," : "") + jsonString(s.ships[k]);
        out += "]}";
    }
    out += "],\n\"warps\":[";
    // A pair (5, 12) becomes [5,12], which the script uses as source and target of a line. Both
    // ends must be among the sectors above, since d3's link force throws an error on an id it
    // cannot find.
    for (std::size_t i = 0; i < p.warps.size(); ++i)
        out += std::string(i ? "," : "") + "[" + n(p.warps[i].first) + "," + n(p.warps[i].second) + "]";
    return out + "]}";
}

// Puts both texts into the page as they are, so callers escape what needs it.
std::string fact(const std::string& term, const std::string& value) {
    return "<dt>" + term + "</dt><dd>" + value + "</dd>\n";
}

// The short facts beside the map. Where a source file is absent the text names that file instead
// of giving a number, so that "nothing counted" and "nothing to count from" stay distinct.
std::string summarySection(const RaceReport& r, const RacePicture& p) {
    std::string home;
    // Sectors 12 and 40 give "12, 40"; an empty result selects the "no home sector" wording below.
    for (std::int16_t h : r.homeSectors) home += (home.empty() ? "" : ", ") + n(h);
    std::string territory = n(static_cast<std::int64_t>(r.territory.size())) + " sectors" +
                            (home.empty() ? ", no home sector" : ", home sector " + home);
    // Both numbers depend on the uninstall file; without it the picture has no starting size to
    // compare with.
    std::string growth = p.uninstallFile ? n(p.installedSectors) + " at installation, " + n(p.annexedSectors) +
                                               " annexed since (RAVUVADU.UI)"
                                         : "not known here (no RAVUVADU.UI in the working directory)";
    std::string out = "<section id=\"summary\"><h2>Where the race stands</h2><dl class=\"facts\">\n";
    // Record 0 stands for no corporation, so the name and record number appear only for another
    // value.
    out += fact("Corporation", r.corpRecord == 0 ? "none" : htmlText(kRaceCorporationName) + " (record " + n(r.corpRecord) + ")");
    out += fact("Players", n(static_cast<std::int64_t>(r.players.size())));
    out += fact("Territory", territory);
    out += fact("Growth", growth);
    out += fact("Planets", n(static_cast<std::int64_t>(r.planets.size())) + " (" + n(p.claimedPlanets) + " claimed from others)");
    out += fact("Fighters", countText(r.fighters) + " in " + n(r.fighterSectors) + " sectors");
    out += fact("Mines", countText(r.armidMines) + " armid, " + countText(r.limpetMines) + " limpet in " + n(r.mineSectors) +
                             " sectors");
    out += fact("Limpets on ships", n(r.shipsWithRaceLimpets));
    // A message file without messages to players shows 0; only a missing one gives the file name.
    out += fact("Messages to players", r.messageFile ? n(r.messagesToHumans) : "no TWSMF.DAT");
    out += fact("Journal entries", r.journalFile ? n(r.journalEntries) + " (" + n(r.journalEntriesNamingRace) + " naming the race)"
                                                 : "no TWOPENG.DAT");
    return out + "</dl></section>\n";
}

// One legend entry. It carries the classes of a sector on the map, so its colours come from the
// same style rules and follow any change to them. The circle of radius 8 with the widest outline
// of 4 reaches 10 units from the centre, inside the 11 the view box allows. The label goes in
// unescaped.
std::string swatch(const std::string& classes, const std::string& label) {
    return "<li><svg width=\"22\" height=\"22\" viewBox=\"-11 -11 22 22\" aria-hidden=\"true\"><g class=\"" + classes +
           "\"><circle class=\"body\" r=\"8\"/></g></svg>" + label + "</li>";
}

// Writes the frame of the map only. The script finds the svg by its id, so "map" must stay the
// same here, in the style and in kMapScript.
std::string mapSection(const RacePicture& p) {
    std::string out = "<section id=\"map-section\"><h2>The territory and its neighbours</h2>\n";
    // The view box is a placeholder until the script sets one that fits the finished layout.
    // data-sectors holds the number of sectors expected; the script ends by setting data-drawn to
    // the number it drew, so the two match once the map is complete.
    out += "<svg id=\"map\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"Map of " +
           n(static_cast<std::int64_t>(p.sectors.size())) + " sectors and " + n(static_cast<std::int64_t>(p.warps.size())) +
           " warps\" data-sectors=\"" + n(static_cast<std::int64_t>(p.sectors.size())) + "\" viewBox=\"-100 -100 200 200\"></svg>\n";
    // The planet and ship signs repeat the radius and the path that kMapScript draws, so a change
    // of shape belongs in both places. The lane entry is left out when the lanes are not known,
    // and shade3 stands for the whole range of fighter shades.
    out += "<ul class=\"legend\">" + swatch("sector home", "home sector") + swatch("sector territory", "territory") +
           swatch("sector", "one warp away") + swatch("sector fed", "FedSpace") +
           (p.lanesKnown ? swatch("sector lane", "space lane") : "") + swatch("sector shade3", "race fighters (darker: fewer)") +
           "<li><svg width=\"12\" height=\"12\" viewBox=\"-6 -6 12 12\" aria-hidden=\"true\"><circle class=\"planet race\" r=\"4\"/></svg>race planet</li>"
           "<li><svg width=\"12\" height=\"12\" viewBox=\"-6 -6 12 12\" aria-hidden=\"true\"><circle class=\"planet claimed\" r=\"4\"/></svg>claimed from a human</li>"
           "<li><svg width=\"12\" height=\"12\" viewBox=\"-6 -6 12 12\" aria-hidden=\"true\"><circle class=\"planet other\" r=\"4\"/></svg>other planet</li>"
           "<li><svg width=\"12\" height=\"12\" viewBox=\"-6 -6 12 12\" aria-hidden=\"true\"><g class=\"ships\"><path d=\"M0,-5L5,4L-5,4Z\"/></g></svg>race ship</li></ul>\n";
    // Tells the reader that a sector without the lane mark may still lie on a lane.
    if (!p.lanesKnown) out += "<p class=\"note\">The space lanes are not marked: no FEDSPACE.DAT in the working directory.</p>\n";
    out += "<noscript><p class=\"note\">The map is drawn by the page's script.</p></noscript>\n";
    return out + "</section>\n";
}

// The days from the first with a deed to the last, at most kChartDays of them.
std::vector<DayDeeds> chartDays(const RacePicture& p) {
    std::vector<DayDeeds> days;
    // front and back below need at least one entry.
    if (p.days.empty()) return days;
    // Relies on the entries being in ascending order of day, since the first and the last are
    // taken as the range.
    const std::int32_t last = p.days.back().day;
    // The + 1 counts the last day itself. With deeds from day 3 to day 50 the range starts at
    // max(3, 50 - 31 + 1) = 20, and days 20 to 50 are 31 days.
    const std::int32_t first = std::max<std::int32_t>(p.days.front().day, last - static_cast<std::int32_t>(kChartDays) + 1);
    // Walks over each day of the range, not over the entries, so that quiet days keep their place
    // on the chart's axis. A day without an entry gets one made from its number alone.
    for (std::int32_t d = first; d <= last; ++d) {
        auto it = std::find_if(p.days.begin(), p.days.end(), [&](const DayDeeds& x) { return x.day == d; });
        days.push_back(it != p.days.end() ? *it : DayDeeds{d});
    }
    return days;
}

// One kind of deed on the chart. The pointer to member lets the drawing code read any of the
// counts in the same loop.
struct Series {
    // Used as a CSS class, which gives the bar its colour, and as the data-kind attribute.
    const char* kind;
    // Follows the number in a bar's tooltip and stands alone in the legend.
    const char* label;
    int DayDeeds::*count;
};
// The order here is the order of the bars within a day and of the legend. A new entry also needs a
// .bar colour in kStyle and a wider group in chartSvg, which reckons with four bars.
constexpr Series kSeries[] = {{"ports", "ports destroyed", &DayDeeds::portsDestroyed},
                              {"ships", "ships destroyed", &DayDeeds::shipsDestroyed},
                              {"planets", "planets taken", &DayDeeds::planetsTaken},
                              {"players", "players killed", &DayDeeds::playersKilled}};

// Draws a group of four bars for each day, all on one scale, so that heights can be compared
// across kinds and days. The caller passes at least one day.
std::string chartSvg(const std::vector<DayDeeds>& days) {
    // In units of the view box, which the style stretches to the width of the section. A group is
    // 4 * 9 + 12 = 48 wide, the 12 being the gap before the next day; left keeps room for the
    // scale's numbers.
    constexpr int bar = 9, group = 4 * bar + 12, left = 34, top = 10, height = 150;
    // The largest single count of any kind. It starts at 1 so that the heights below never divide
    // by zero.
    int most = 1;
    for (const DayDeeds& d : days)
        for (const Series& s : kSeries) most = std::max(most, d.*s.count);
    // Grows with the days: 31 of them give 34 + 48 * 31 + 8 = 1530 units.
    const int width = left + group * static_cast<int>(days.size()) + 8;
    // The 30 units below the base line hold the day numbers.
    std::string out = "<svg id=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n(width) + " " +
                      n(top + height + 30) + "\" role=\"img\" aria-label=\"The race's deeds by game day\">\n";
    out += "<line class=\"axis\" x1=\"" + n(left - 4) + "\" y1=\"" + n(top + height) + "\" x2=\"" + n(width) + "\" y2=\"" +
           n(top + height) + "\"/>";
    // The scale has two marks only: the largest count at the top and 0 at the base line.
    out += "<text class=\"tick\" x=\"" + n(left - 8) + "\" y=\"" + n(top + 8) + "\" text-anchor=\"end\">" + n(most) + "</text>";
    out += "<text class=\"tick\" x=\"" + n(left - 8) + "\" y=\"" + n(top + height) + "\" text-anchor=\"end\">0</text>\n";
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The left edge of the day's group: the third day, i = 2, starts at 34 + 96 = 130.
        const int x = left + group * static_cast<int>(i);
        for (std::size_t k = 0; k < std::size(kSeries); ++k) {
            const Series& s = kSeries[k];
            const int count = days[i].*s.count;
            // Whole-number scaling that rounds down: with most at 7, a count of 2 gives 300 / 7 =
            // 42 units. When most is above 150 a count of 1 comes out as 0, and only the
            // attributes and the table carry it.
            const int h = count * height / most;
            // SVG counts y downwards, so a bar starts at top + height - h and hangs down to the
            // base line; the 42 units above start at y = 118. The width of bar - 1 leaves one unit
            // between neighbours. The title child is what browsers show as a tooltip.
            out += "<rect class=\"bar " + std::string(s.kind) + "\" data-day=\"" + n(days[i].day) + "\" data-kind=\"" + s.kind +
                   "\" data-count=\"" + n(count) + "\" x=\"" + n(x + bar * static_cast<int>(k)) + "\" y=\"" +
                   n(top + height - h) + "\" width=\"" + n(bar - 1) + "\" height=\"" + n(h) + "\"><title>day " +
                   n(days[i].day) + ": " + n(count) + " " + s.label + "</title></rect>";
        }
        // Two bar widths from the left edge is the middle of the four bars, and the anchor centres
        // the number there.
        out += "<text class=\"tick\" x=\"" + n(x + 2 * bar) + "\" y=\"" + n(top + height + 14) +
               "\" text-anchor=\"middle\">" + n(days[i].day) + "</text>\n";
    }
    return out + "</svg>\n";
}

// The n class aligns a number column to the right; pass the same flag to th and td for a column so
// that heading and values line up.
std::string th(const char* label, bool number = false) {
    return std::string(number ? "<th class=\"n\">" : "<th>") + label + "</th>";
}
// The value goes in as markup, so text from the records must pass through htmlText before it gets
// here.
std::string td(const std::string& value, bool number = false) {
    return std::string(number ? "<td class=\"n\">" : "<td>") + value + "</td>";
}

// Chart, legend, table and note on the deeds of each day. Chart and table use the same list from
// chartDays, so they show the same days, quiet ones included.
std::string daysSection(const RaceReport& r, const RacePicture& p) {
    std::string out = "<section id=\"days\"><h2>The race's deeds by game day</h2>\n";
    const std::vector<DayDeeds> days = chartDays(p);
    // Without days there is nothing to scale, so the section ends early with a sentence that
    // depends on whether the journal file is missing or merely names no deed.
    if (days.empty()) {
        out += "<p class=\"note\">" + std::string(r.journalFile ? "The journal names no deed of the race yet."
                                                                  : "No journal (TWOPENG.DAT) in the game yet.") + "</p>\n";
        return out + "</section>\n";
    }
    out += chartSvg(days);
    out += "<ul class=\"legend\">";
    // Goes through kSeries like the chart, which keeps the order and the colours of the two the
    // same.
    for (const Series& s : kSeries)
        out += "<li><svg width=\"12\" height=\"12\" aria-hidden=\"true\"><rect class=\"bar " + std::string(s.kind) +
               "\" width=\"12\" height=\"12\"/></svg>" + s.label + "</li>";
    // The table's columns are written out by hand and do not follow kSeries. The headings must
    // stay in step with the cells below, and the messages appear here only, not in the chart.
    out += "</ul>\n<div class=\"scroll\"><table id=\"days-table\"><thead><tr>" + th("game day") + th("ports", true) +
           th("ships", true) + th("planets", true) + th("players killed", true) + th("messages to players", true) +
           "</tr></thead><tbody>\n";
    for (const DayDeeds& d : days)
        out += "<tr data-day=\"" + n(d.day) + "\">" + td(n(d.day)) + td(n(d.portsDestroyed), true) + td(n(d.shipsDestroyed), true) +
               td(n(d.planetsTaken), true) + td(n(d.playersKilled), true) + td(n(d.messages), true) + "</tr>\n";
    // The note's last sentence is left open here: the next line may add the size at installation,
    // and the return supplies the full stop.
    out += "</tbody></table></div>\n<p class=\"note\">Counted from the journal's entries by the game day of their date"
           " (players killed: ships destroyed whose entry names a human player) and from the messages to human players."
           " The territory: " + n(static_cast<std::int64_t>(r.territory.size())) + " sectors on game day " + n(r.currentDay);
    if (p.uninstallFile) out += ", " + n(p.installedSectors) + " at installation; annexations carry no date in the records";
    return out + ".</p>\n</section>\n";
}

// One row for each player of the race, in the report's order. The last column stays empty unless
// the player is out beyond the current game day, so a day that has passed is not shown.
std::string playersTable(const RaceReport& r) {
    std::string out = "<section id=\"players\" class=\"wide\"><h2>Players</h2><div class=\"scroll\"><table><thead><tr>" +
                      th("alias") + th("name") + th("turns", true) + th("kills", true) + th("deaths", true) +
                      th("sector", true) + th("ship") + th("out until day", true) + "</tr></thead><tbody>\n";
    for (const RacePlayerLine& p : r.players)
        out += "<tr data-player=\"" + n(p.record) + "\">" + td(htmlText(p.alias)) + td(htmlText(p.realName)) +
               td(n(p.turnsLeft), true) + td(n(p.kills), true) + td(n(p.deaths), true) + td(n(p.sector), true) +
               td(htmlText(shipText(p))) + td(p.lastOnDay > r.currentDay ? n(p.lastOnDay) : "", true) + "</tr>\n";
    return out + "</tbody></table></div></section>\n";
}

// Built from the players, as the report's player lines carry the ship's data. The ships listed are
// therefore those with a player, and the kills are the player's.
std::string shipsTable(const RaceReport& r) {
    std::string out = "<section id=\"ships\"><h2>Ships</h2><div class=\"scroll\"><table><thead><tr>" + th("ship") +
                      th("class") + th("sector", true) + th("pilot") + th("kills", true) + "</tr></thead><tbody>\n";
    for (const RacePlayerLine& p : r.players) {
        // Ship 0 means the player has none; such players still appear in the players table.
        if (p.ship == 0) continue;
        // A class number without a name falls back to the number itself, such as "class 17".
        const std::string cls = shipClassName(p.shipClass);
        out += "<tr>" + td(htmlText(p.shipName)) + td(htmlText(cls.empty() ? "class " + n(p.shipClass) : cls)) +
               td(n(p.shipSector), true) + td(htmlText(p.alias)) + td(n(p.kills), true) + "</tr>\n";
    }
    return out + "</tbody></table></div></section>\n";
}

// The column without a heading holds the word "claimed" for planets taken from others and stays
// empty for the rest.
std::string planetsTable(const RaceReport& r) {
    std::string out = "<section id=\"planets\"><h2>Planets</h2><div class=\"scroll\"><table><thead><tr>" + th("planet") +
                      th("sector", true) + th("class") + th("citadel", true) + th("fighters", true) + th("") +
                      "</tr></thead><tbody>\n";
    for (const RacePlanetLine& p : r.planets)
        out += "<tr>" + td(htmlText(p.name)) + td(n(p.sector), true) + td(htmlText(planetClassText(p.planetClass))) +
               td(n(p.citadelLevel), true) + td(countText(p.fighters), true) + td(p.claimed ? "claimed" : "") + "</tr>\n";
    return out + "</tbody></table></div></section>\n";
}

// One row for each defence line of the report, with fighters and both kinds of mines side by side.
// All the columns are numbers, so all the headings carry the number flag too.
std::string defencesTable(const RaceReport& r) {
    std::string out = "<section id=\"defences\"><h2>Defences</h2><div class=\"scroll\"><table><thead><tr>" +
                      th("sector", true) + th("fighters", true) + th("armid mines", true) + th("limpet mines", true) +
                      "</tr></thead><tbody>\n";
    for (const RaceDefenceLine& d : r.defences)
        out += "<tr>" + td(n(d.sector), true) + td(countText(d.fighters), true) + td(countText(d.armidMines), true) +
               td(countText(d.limpetMines), true) + "</tr>\n";
    return out + "</tbody></table></div></section>\n";
}

// Lists the entries in the order the picture holds them.
std::string entriesTable(const RacePicture& p) {
    std::string out = "<section id=\"entries\"><h2>Last journal entries</h2><div class=\"scroll\"><table><thead><tr>" +
                      th("game day", true) + th("date") + th("entry") + "</tr></thead><tbody>\n";
    // Day 0 leaves the game day cell empty, while the date is still shown as text. The entry's
    // cell is written without td because it needs the text class, which lets long lines wrap where
    // other cells do not.
    for (const JournalLine& j : p.lastEntries)
        out += "<tr>" + td(j.day == 0 ? "" : n(j.day), true) + td(htmlText(j.date)) + "<td class=\"text\">" +
               htmlText(j.text) + "</td></tr>\n";
    return out + "</tbody></table></div></section>\n";
}

}  // namespace

// Maps a number of fighters to the shade classes 0 to 5 of the style. Each shade above 1 starts at
// ten times the one before: 1 to 99 give 1, from 100 it is 2, from 1000 it is 3, from 10000 it is
// 4 and from 100000 it is 5. Zero or less gives 0, which has no colour rule of its own.
int fighterShade(std::int64_t fighters) {
    if (fighters <= 0) return 0;
    int shade = 1;
    // 2500 passes the steps 100 and 1000 and stops at 10000, which gives 3. The limit on shade
    // also ends the loop before step can overflow.
    for (std::int64_t step = 100; fighters >= step && shade < 5; step *= 10) ++shade;
    return shade;
}

// Puts the page together from top to bottom. The order is part of how it works, because the
// scripts run as the browser reaches them and need the elements and the data that come earlier.
std::string racePage(const RaceReport& r, const RacePicture& p) {
    // The policy forbids loading from elsewhere and allows inline style and script, so whatever is
    // added to the page must be written into it. A linked style sheet, script or font would be
    // blocked.
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
        "script-src 'unsafe-inline'; img-src data:\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>THE RAVUVADU, game day " +
        n(r.currentDay) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    // The heading is written before the test for an installation, so its counts appear on either
    // kind of page.
    page += "<header><h1>THE RAVUVADU</h1><p>Game day " + n(r.currentDay) + ": " +
            n(static_cast<std::int64_t>(r.territory.size())) + " sectors of " + htmlText(kRaceNebulaName) + ", " +
            n(static_cast<std::int64_t>(r.players.size())) + " players, " + n(static_cast<std::int64_t>(r.planets.size())) +
            " planets</p></header>\n<main>\n";
    // This branch closes main, body and html itself and leaves the scripts out: kMapScript would
    // find neither the map nor its data here.
    if (!r.installed()) {
        page += "<section class=\"wide\"><p>The race is not installed in this game.</p></section>\n</main>\n</body>\n</html>\n";
        return page;
    }
    // The order decides the places in the two-column grid: the map spans two rows on the left, so
    // the summary and the days fill the right side beside it. The players take the full width, and
    // the four other tables follow in pairs.
    page += mapSection(p) + summarySection(r, p) + daysSection(r, p) + playersTable(r) + shipsTable(r) + planetsTable(r) +
            defencesTable(r) + entriesTable(p);
    // The type keeps the browser from running the data as a script. The element has to stand
    // before kMapScript, which reads it by its id as soon as it runs.
    page += "</main>\n<script type=\"application/json\" id=\"map-data\">" + mapData(p) + "</script>\n";
    // The layout library comes first because kMapScript uses its global d3 at once. The licence
    // text sits inside a script comment, so it must not contain the characters that end one.
    page += "<script>\n/* The map's layout: d3-force and the modules it needs.\n" + std::string(kForceLayoutLicence) +
            "*/\n" + kForceLayoutScript + "</script>\n<script>" + kMapScript + "</script>\n</body>\n</html>\n";
    return page;
}

}  // namespace rv
