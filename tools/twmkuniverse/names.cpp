/*
 * Builds names from fixed word tables by treating the number i as a counter: the first word
 * changes with each step, the next once the first table has been run through, and a number or
 * numeral is added when the combinations are used up. The name functions keep no state and draw
 * nothing at random, so the same i gives the same name; only the password function uses the random
 * generator. Changing the order or length of a table changes the names in generated files. Callers
 * pass i from 0 upwards.
 */
#include "names.h"

#include <array>
#include <string_view>

#include "frame/random.h"

namespace rv {

namespace {

constexpr std::array<std::string_view, 24> kFirstNames = {
    "Jane", "Tor", "Ilsa", "Sam", "Marta", "Dev", "Owen", "Rhea", "Kasimir", "Lena", "Abel", "Yusuf",
    "Nadia", "Corin", "Hana", "Piet", "Greta", "Malik", "Esme", "Bruno", "Talia", "Wendell", "Aiko", "Rafe"};
constexpr std::array<std::string_view, 24> kLastNames = {
    "Trader", "Vance", "Morn", "Miner", "Okafor", "Lindqvist", "Reyes", "Castellan", "Brandt", "Szabo",
    "Whitlow", "Haddad", "Moreau", "Ferris", "Ishikawa", "Dunmore", "Kowalski", "Abara", "Quill", "Santos",
    "Halloran", "Petrov", "Nakamura", "Ashby"};
constexpr std::array<std::string_view, 16> kAliasFirst = {
    "Star", "Dust", "Void", "Iron", "Red", "Night", "Solar", "Nova",
    "Ghost", "Rogue", "Silver", "Dark", "Quantum", "Comet", "Steel", "Crimson"};
// The space belongs to the entry, because some of these words join directly to the first: "Star"
// gives "Starhawk" but also "Star Devil". That is why playerAlias passes an empty joint.
constexpr std::array<std::string_view, 12> kAliasSecond = {
    "hawk", " Devil", " Runner", " Trader", "wolf", " Blade", " Rider", " Fox", " Viper", " Hunter", " Drifter", " Falcon"};
constexpr std::array<std::string_view, 16> kShipFirst = {
    "Lucky", "Silent", "Golden", "Restless", "Far", "Iron", "Wandering", "Bright",
    "Black", "Long", "Swift", "Last", "Hidden", "Proud", "Distant", "Old"};
constexpr std::array<std::string_view, 12> kShipSecond = {
    "Strike", "Venture", "Horizon", "Promise", "Star", "Comet", "Gambit", "Fortune", "Wake", "Sparrow", "Lance", "Harbour"};
constexpr std::array<std::string_view, 32> kPlanetNames = {
    "Terra Nova", "Eden", "New Hope", "Karsk", "Velora", "Dunmoor", "Ashfall", "Brightwater",
    "Cinder", "Halcyon", "Oberon", "Tamsin", "Greystone", "Meridian", "Solace", "Thorne",
    "Avalon", "Kestrel", "Vantage", "Marrow", "Providence", "Sable", "Elysia", "Rook",
    "Tundra", "Perdita", "Caldera", "Norwick", "Zephyr", "Ironhold", "Lumen", "Basalt"};
// Starts at II because the first 32 planets carry the bare name.
constexpr std::array<std::string_view, 9> kRoman = {"II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
constexpr std::array<std::string_view, 12> kCorpFirst = {
    "Galactic", "Red Nova", "Outer Rim", "Blue Sun", "Iron Star", "Deep Space",
    "Free Traders", "Black Comet", "Silver Wing", "Dark Matter", "Frontier", "Stellar"};
constexpr std::array<std::string_view, 10> kCorpSecond = {
    "Syndicate", "Guild", "Consortium", "Alliance", "Cartel", "Company", "League", "Holdings", "Union", "Combine"};
constexpr std::array<std::string_view, 20> kPortFirst = {
    "Aldo", "Bran", "Cor", "Dex", "Elm", "Fal", "Gor", "Hel", "Ist", "Jor",
    "Kel", "Lor", "Mar", "Nes", "Ord", "Pel", "Quor", "Ras", "Tam", "Vel"};
constexpr std::array<std::string_view, 12> kPortSecond = {
    "ria", "vex", "mont", "holm", "ara", "dun", "is", "ford", "wick", "ane", "oth", "ery"};
constexpr std::array<std::string_view, 8> kPortKind = {
    "Station", "Depot", "Outpost", "Exchange", "Hub", "Yards", "Market", "Terminal"};

// The remainder by A picks the first word and the quotient picks the second, so all A * B pairs
// appear before one repeats. For real names (24 by 24), i = 0 gives "Jane Trader", 24 gives "Jane
// Vance", and 576 starts over as "Jane Trader 2".
template <std::size_t A, std::size_t B>
std::string combined(int i, const std::array<std::string_view, A>& first, const std::array<std::string_view, B>& second,
                     const char* joint) {
    const std::size_t k = static_cast<std::size_t>(i);
    std::string name = std::string(first[k % A]) + joint + std::string(second[(k / A) % B]);
    if (k >= A * B) name += " " + std::to_string(k / (A * B) + 1);
    return name;
}

}  // namespace

std::string playerRealName(int i) { return combined(i, kFirstNames, kLastNames, " "); }

// There are 16 * 12 = 192 aliases without a number; i = 192 gives "Starhawk 2".
std::string playerAlias(int i) { return combined(i, kAliasFirst, kAliasSecond, ""); }

std::string shipName(int i) { return combined(i, kShipFirst, kShipSecond, " "); }

// Each pass through the 32 names is a round. i = 0 gives "Terra Nova", 32 gives "Terra Nova II"
// and 288 (round 9) gives "Terra Nova X".
std::string planetName(int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    std::string name(kPlanetNames[k % kPlanetNames.size()]);
    const std::size_t round = k / kPlanetNames.size();
    if (round > 0) name += " " + std::string(kRoman[(round - 1) % kRoman.size()]);
    // After round 9 the numerals begin again, so the round itself is added to keep names apart: i
    // = 320 is round 10 and gives "Terra Nova II-10".
    if (round > kRoman.size()) name += "-" + std::to_string(round);
    return name;
}

// The 12 * 10 = 120 pairs are more than the 50 corporations the command line allows, so no number
// is added there.
std::string corpName(int i) { return combined(i, kCorpFirst, kCorpSecond, " "); }

// A counter of three places: 20 beginnings, 12 endings, 8 kinds. i = 25 gives "Falvex Station",
// 240 gives "Aldoria Depot", and after 1920 names the count begins again with "Aldoria Station 2".
std::string portName(int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const std::size_t syllables = kPortFirst.size() * kPortSecond.size();
    std::string name = std::string(kPortFirst[k % kPortFirst.size()]) + std::string(kPortSecond[(k / kPortFirst.size()) % kPortSecond.size()]);
    name += " " + std::string(kPortKind[(k / syllables) % kPortKind.size()]);
    if (k >= syllables * kPortKind.size()) name += " " + std::to_string(k / (syllables * kPortKind.size()) + 1);
    return name;
}

// Four to eight capital letters. The length is drawn first and then each letter, so a call moves
// the random sequence on by a varying number of draws, and moving the call changes what is
// generated after it.
std::string randomPassword() {
    std::string p;
    const int length = 4 + randomBelow(5);
    for (int i = 0; i < length; ++i) p += static_cast<char>('A' + randomBelow(26));
    return p;
}

}  // namespace rv
