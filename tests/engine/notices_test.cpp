// The notices to players: every text exactly, the cut at 160 characters, who receives a
// message (a player, each member of a corporation, nobody for owner 0 or an owner code that
// names no record), the sender codes, the journal entries and the progress lines.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "enginescreen.h"
#include "engine/notices.h"
#include "frame/clock.h"
#include "frame/cp437.h"
#include "hostfiles/config.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using test::shown;

// Expands "{C11}" to the host code of colour 11 on black and "{B12}" to the blinking code of
// colour 12, from the game's code table, so expected texts read like their definitions.
std::string expand(const std::string& pattern) {
    // Looking a name up with at() means that a pattern with an unknown name throws and fails the
    // test instead of silently producing a wrong expected text. Every non-empty code is four bytes
    // long, which matters wherever a text is measured against the 160 limit. A ship class that
    // does not exist has an entry too, with an empty code, so that its case can use the same
    // notation.
    static const std::map<std::string, std::string> codes = {
        {"C2", "~c~i"}, {"C5", "~f~i"}, {"C11", "~G~i"}, {"C12", "~B~i"}, {"C14", "~D~i"}, {"B12", "~B~8"},
        {"class1", "~c~i"},    // Merchant Cruiser: green on black
        {"class12", "~e~p"},   // Constellation: blue on light grey
        {"class25", ""}};      // no such class
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            out += pattern[i];
            continue;
        }
        // Takes the name between the braces and then leaves i on the closing brace, so that the
        // loop's own increment moves past it. For "{C11}Kal", i is 0 and end is 4, substr(1, 3)
        // gives "C11", and the next character copied is 'K'. Patterns need a closing brace for
        // each opening one, and a text cannot contain a literal '{'.
        const std::size_t end = pattern.find('}', i);
        out += codes.at(pattern.substr(i + 1, end - i - 1));
        i = end;
    }
    return out;
}

// A fixed stamp for the text builders, which take the time and date as an argument and so can be
// tested without a clock or a game. The delivery tests do not use it: they ask noticeStampNow()
// for the stamp of the running game.
const NoticeStamp kAt{"09:05:00 PM", "07/04/96"};
const std::string kName = "Kaltor Vesh    ";   // realName as stored, with trailing blanks
// The blanks at the end are deliberate, as in the other names here: the expected texts have a
// colour code or the end of the text directly after "Nerrigan", so a builder that failed to trim
// would be noticed.
const std::string kPlanet = "Nerrigan  ";
const std::string kVictim = "Ann Doe   ";
// Starts with its own change to green because the text before it ends in another colour, or in a
// padded ship name. The date stays in colour 14 to the end, with no code after it to restore
// green.
constexpr const char* kStamp = "{C2} at {C14}09:05:00 PM{C2} on {C14}07/04/96";
// The same ending where the text before it is already green.
constexpr const char* kGreenStamp = " at {C14}09:05:00 PM{C2} on {C14}07/04/96";

// One builder call and the text it must give. The call is wrapped in a function so that it runs
// inside the test loop, where the trace already names the notice, and not while the table is being
// built.
struct TextCase {
    const char* notice;
    std::function<std::string()> build;
    std::string expected;  // in the notation of expand()
};

// The expected texts pin spelling, padding and number format byte for byte, and these differ
// between notices. Some pad the ship class to 19 characters ("Merchant Cruiser" plus three blanks,
// "Constellation" plus six), others trim it. M9 writes 1234 as "1,234", while M8 writes the same
// number as "1234". Do not make the rows uniform: each difference is part of what is being
// checked.
std::vector<TextCase> textCases() {
    // Copies of the two endings as std::string, because the rows append them with +, and two C
    // strings cannot be added that way.
    const std::string at = kStamp;
    const std::string greenAt = kGreenStamp;
    return {
        {"J1", [] { return selfDestructJournal(kName, kAt); },
         "{C11}Kaltor Vesh{C2} self-destructed at {C14}09:05:00 PM{C2} on {C14}07/04/96"},
        {"M2", [] { return atomicDetonatorMessage(kName, kPlanet, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED {C2} the planet {C5}Nerrigan{C2} with an {C12}atomic detonator {C2}at "
         "{C14}09:05:00 PM{C2} on {C14}07/04/96"},
        {"J2", [] { return atomicDetonatorJournal(kName, kPlanet); },
         "{C11}Kaltor Vesh{B12} DESTROYED {C2} the planet {C5}Nerrigan"},
        {"M3", [] { return planetCapturedText(kName, kPlanet, kAt); },
         "{C11}Kaltor Vesh{B12} CAPTURED {C2} the planet {C5}Nerrigan" + at},
        {"J4", [] { return portDestroyedJournal(kName, 417, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED{C2} the Star Port in sector {C14}417" + at},
        {"J5", [] { return photonJournal(kName, kAt); },
         "{C11}Kaltor Vesh{C2} launched a Photon Missle somewhere" + greenAt},
        {"J6", [] { return hazardDeathJournal(kName, 1); },
         "{C11}Kaltor Vesh{C2}'s {class1}Merchant Cruiser   {C2} was {B12}destroyed{C2} by collision with a "
         "Navigational Hazzard!"},
        {"M7", [] { return limpetMessage(417, kAt); }, "{C2}Limpet mine activated in {C14}417" + at},
        {"M8", [] { return minesDisruptedMessage(kName, 1234, 417); },
         "{C11}Kaltor Vesh{C12} disrupted {C14}1234{C2} of your mines in sector {C14}417"},
        {"M9", [] { return mineDamageMessage(417, 1234, kName, 1, kAt); },
         "{C2}Your mines in sector {C14}417{C2} did {C12}1,234{C2} points damage to {C11}Kaltor Vesh{C2}'s "
         "{class1}Merchant Cruiser   " + at},
        {"M10", [] { return mineKillMessage(417, kName, 12, kAt); },
         "{C2}Your mines in sector {C14}417{B12} DESTROYED {C11}Kaltor Vesh{C2}'s {class12}Constellation      " + at},
        {"J10", [] { return mineKillJournal(kName, 12, kAt); },
         "{C11}Kaltor Vesh{C2}'s {class12}Constellation      {C2} was {B12}DESTROYED{C2} by some mines" + greenAt},
        {"M11 sect", [] { return quasarMessage(kPlanet, kName, 90000, QuasarLevel::Sector, kAt); },
         "{C2}Quasar Cannon on planet {C5}Nerrigan{C12} blasted {C11}Kaltor Vesh{C2} for {C12}90,000{C2} points(sect)"
         + greenAt},
        {"M11 atmos", [] { return quasarMessage(kPlanet, kName, 45, QuasarLevel::Atmosphere, kAt); },
         "{C2}Quasar Cannon on planet {C5}Nerrigan{C12} blasted {C11}Kaltor Vesh{C2} for {C12}45{C2} points(atmos)"
         + greenAt},
        {"J11", [] { return quasarJournal(kName); }, "{C11}Kaltor Vesh{C2} was blasted by a Quasar Cannon!"},
        {"M12", [] { return quasarKillMessage(kPlanet, kName, 1, kAt); },
         "{C2}Quasar Cannon on planet {C5}Nerrigan{B12} DESTROYED {C11}Kaltor Vesh{C2}'s {class1}Merchant Cruiser   "
         + at},
        {"J12", [] { return quasarKillJournal(kName, 1); },
         "{C11}Kaltor Vesh{C2}'s {class1}Merchant Cruiser   {C2} was {B12}DESTROYED{C2} by a Quasar Cannon!"},
        {"M13", [] { return fighterDamageMessage(417, 55, kName, 1, kAt); },
         "{C2}Your fighters in sector {C14}417{C2} did {C12}55{C2} points damage to {C11}Kaltor Vesh{C2}'s "
         "{class1}Merchant Cruiser   " + at},
        {"M14", [] { return fighterKillMessage(417, kName, 1); },
         "{C2}Your fighters in sector {C14}417{B12} DESTROYED {C11}Kaltor Vesh{C2}'s {class1}Merchant Cruiser   "},
        {"M15", [] { return fightersDestroyedMessage(kName, 3000, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED {C14}3000{C2} of your fighters" + greenAt},
        {"J16", [] { return shipAttackJournal(kName, kAt); },
         "{C11}Kaltor Vesh{C2} attacked someone in the Federation" + greenAt},
        {"J17", [] { return radiationJournal(kName, kVictim); },
         "{C11}Kaltor Vesh{C2} took radiation damage attacking {C11}Ann Doe"},
        {"M18", [] { return shipDestroyedMessage(kName, 1, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED{C2} your {class1}Merchant Cruiser" + at},
        {"J18", [] { return shipDestroyedJournal(kName, kVictim, 12, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED {C11}Ann Doe{C2}'s {class12}Constellation" + at},
        {"M19", [] { return attackerDestroyedMessage(kName, 12, 1, kAt); },
         "{C11}Kaltor Vesh{C2}'s {class12}Constellation{C2} was {B12}DESTROYED{C2} while attacking your "
         "{class1}Merchant Cruiser" + at},
        {"J19", [] { return attackerDestroyedJournal(kName, 12, kVictim, 1); },
         "{C11}Kaltor Vesh{C2}'s {class12}Constellation{C2} was {B12}DESTROYED{C2} while attacking {C11}Ann Doe{C2}'s "
         "{class1}Merchant Cruiser"},
        {"M20", [] { return planetAttackMessage(kName, kPlanet, kAt); },
         "{C11}Kaltor Vesh{B12} invaded {C5}Nerrigan" + at},
        {"J20", [] { return planetAttackJournal(kName, kPlanet); }, "{C11}Kaltor Vesh{B12} invaded {C5}Nerrigan"},
        {"J21", [] { return retreatJournal(kName, kPlanet); },
         "{C11}Kaltor Vesh{C2} was defeated invading {C5}Nerrigan"},
        {"M22", [] { return shieldsDestroyedMessage(kName, 4500, kPlanet, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED {C14}4,500{C2} shields on {C5}Nerrigan" + at},
        {"M23", [] { return planetFightersMessage(kName, 12000, kPlanet, kAt); },
         "{C11}Kaltor Vesh{B12} DESTROYED {C14}12,000{C2} of your fighters on planet {C5}Nerrigan" + at},
        {"M24", [] { return planetFighterKillMessage(kPlanet, kName, 1, kAt); },
         "{C2}Your fighters on {C5}Nerrigan{B12} DESTROYED {C11}Kaltor Vesh{C2}'s {class1}Merchant Cruiser" + at},
        {"J24", [] { return planetFighterKillJournal(kName, 1); },
         "{C11}Kaltor Vesh{C2}'s {class1}Merchant Cruiser{C2} was {B12}DESTROYED{C2} by some fighters!"},
        {"J6 unknown class", [] { return hazardDeathJournal(kName, 25); },
         "{C11}Kaltor Vesh{C2}'s {class25}{C2} was {B12}destroyed{C2} by collision with a Navigational Hazzard!"},
    };
}

// Runs each builder without files or a screen. The trace carries the notice's label, since every
// failure is reported from the same line of the loop.
TEST(NoticeTexts, EveryTextIsBuiltAsDefined) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.notice);
        EXPECT_EQ(c.build(), expand(c.expected));
    }
}

// The limit counts bytes of the finished text, colour codes included, so the visible part of a cut
// message is shorter than 160 characters.
TEST(NoticeTexts, ALongTextKeepsItsFirst160Characters) {
    const std::string longName(40, 'K');
    const std::string longPlanet(40, 'P');
    // Full text: the mine damage message with a 40-character name runs past 160.
    const std::string full = expand("{C2}Your mines in sector {C14}4999{C2} did {C12}1,000,000{C2} points damage to "
                                    "{C11}" +
                                    longName + "{C2}'s {class1}Merchant Cruiser   " + kStamp);
    // Guards the test itself: with a text of 160 or less, substr() would return all of it and the
    // next check would prove nothing about the cut. Here the full text has 194 bytes, 151 before
    // the stamp and 43 in it. The cut therefore keeps nine bytes of the stamp and ends after the
    // first byte of the code before the time, which shows that the cut pays no regard to codes.
    ASSERT_GT(full.size(), 160u);
    EXPECT_EQ(mineDamageMessage(4999, 1000000, longName, 1, kAt), full.substr(0, 160));
    // A second builder with two long names, which would come to 200 bytes uncut. Only the length
    // is checked here, as the exact content of a cut text is covered by the line above.
    EXPECT_EQ(quasarMessage(longPlanet, longName, 1, QuasarLevel::Atmosphere, kAt).size(), 160u);
    // A short text is left whole.
    EXPECT_EQ(quasarJournal("Kaltor").size(), expand("{C11}Kaltor{C2} was blasted by a Quasar Cannon!").size());
}

// ---- Delivery on a small game --------------------------------------------------------------

constexpr std::int16_t kCorpThree = -13;

// A small game on disk in a temporary directory. SetUp() only fills the fixture in memory; a test
// may still change it and must then call open(), which writes the files and opens the game on
// them. Results are read back from the files and the screen file, not from the session, so a test
// sees what a notice really wrote.
struct NoticeDeliveryTest : ::testing::Test {
    GameSession game;
    Settings settings;
    test::TempDir dir;
    test::HostFixture fixture;
    // Must stay below dir, because members are initialised in order of declaration and this path
    // is built from dir.path.
    test::ScreenFile screen{dir.path / "screen.txt"};

    // Nothing is written to disk here, so that a test can alter users or record counts before it
    // calls open().
    void SetUp() override {
        // Stops the clock at 21:05:00, which the notices show as "09:05:00 PM". With the time
        // standing still, a stamp taken before or after a notice equals the one inside it, and
        // texts can be compared exactly.
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        fixture.config = test::makeConfig(1000);
        // Players 1 and 3 belong to corporation 3, player 2 to corporation 4, player 4 to
        // none, player 5 is the race's.
        fixture.users = {UserRecord{}, player("Ann", 3, 1), player("Bob", 4, 2), player("Cid", 3, 3),
                         player("Dee", 0, 4), player("Kaltor", 7, 5)};
        fixture.users[5].setAlias("VELKARI1");
        // Record 0 is a placeholder that sent() skips. The journal gets no such record, so
        // journal() returns every entry as it is.
        fixture.messages = {test::makeMessage(0, 0, "")};
    }
    // The files are closed here because the members, the temporary directory among them, are
    // destroyed only after TearDown() has run. The test clock lives outside this object and has to
    // be cleared by hand, or later tests in the same process would inherit the stopped time.
    void TearDown() override {
        CloseHostFiles(game);
        screen.close();
        setWallClockForTest(std::nullopt);
    }
    // Uses the same text for both names, so it does not matter to a test which of them a notice
    // takes. The callers pass the player's record number as the seed, giving each player a
    // different one, and corporation 0 for a player who belongs to none.
    static UserRecord player(const std::string& name, std::uint8_t corp, std::uint32_t seed) {
        UserRecord u = test::makePlayer(name, name, 5, 0, seed);
        u.setCorpNumber(corp);
        return u;
    }
    // The order matters: the files must exist before the configuration is read from PathToTW, and
    // the configuration must be open before the other files. Changes to the fixture after this
    // call no longer reach the disk. The function returns void because ASSERT_TRUE leaves by a
    // plain return.
    void open() {
        test::writeHostDirectory(fixture, dir.path);
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
        screen.open();
    }
    std::vector<std::string> screenLines() { return screen.lines(); }
    // The messages written after the placeholder record 0.
    std::vector<MessageRecord> sent() {
        // Reads the whole file again on each call, while the game still has it open, so a message
        // counts only once it has reached the file. Skipping the first record relies on the
        // placeholder from SetUp(); without it, begin() + 1 would run past the end of an empty
        // list.
        auto all = test::readRecords<MessageRecord>(dir.path / "TWSMF.DAT");
        return {all.begin() + 1, all.end()};
    }
    std::vector<JournalRecord> journal() { return test::readRecords<JournalRecord>(dir.path / "TWOPENG.DAT"); }
    // Lists the addressees in the order the messages were written, so comparing it with an
    // expected list also checks that order.
    std::vector<std::int16_t> recipients() {
        std::vector<std::int16_t> to;
        for (const MessageRecord& m : sent()) to.push_back(m.toUser());
        return to;
    }
};

TEST_F(NoticeDeliveryTest, ACorporationsMembersGetOneMessageEachAndTheJournalRepeatsTheText) {
    open();
    // Makes player 5 the current player and keeps a copy of the record. The last check of the test
    // compares the bytes, because delivery has to look at other players' records and must not
    // leave one of them in game.user.
    const UserRecord current = game.user = fixture.users[5];
    planetCapturedNotice(game, "Kaltor    ", "Nerrigan", kCorpThree);

    // The expected date is taken from the game and not written out, so the test does not depend on
    // how the game turns the clock's date into its own. The time is pinned to a literal on the
    // next line, which shows that the stopped clock is really in use.
    const NoticeStamp now = noticeStampNow(game);
    ASSERT_EQ(now.time, "09:05:00 PM");
    const std::string text = expand("{C11}Kaltor{B12} CAPTURED {C2} the planet {C5}Nerrigan{C2} at {C14}09:05:00 PM"
                                    "{C2} on {C14}") + now.date;
    const auto messages = sent();
    // Owner code -13 stands for corporation 3, whose members are players 1 and 3. Each gets a
    // separate record, in order of player number.
    ASSERT_EQ(recipients(), (std::vector<std::int16_t>{1, 3}));
    for (const MessageRecord& m : messages) {
        EXPECT_EQ(m.fromUser(), 0);
        EXPECT_EQ(m.text(), text);
        EXPECT_EQ(m.sentTime(), "09:05:00 PM");
        EXPECT_EQ(m.sentDate(), now.date);
    }
    const auto entries = journal();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text(), text);
    // The sending line appears once although two messages were written: progress is reported per
    // notice and not per recipient.
    EXPECT_EQ(screenLines(), (std::vector<std::string>{shown("      \xAF Sending Message to PREVIOUS Planet Owner... "),
                                                       shown("      \xAF Writing Message to Daily Journal... ")}));
    EXPECT_EQ(game.user.bytes, current.bytes) << "the current player record is left alone";
}

TEST_F(NoticeDeliveryTest, OnlyOwnerCodesThatNameARecordReceiveMessages) {
    // Six records are numbers 0 to 5, so corporation 5 is the last one that exists. Dee still
    // claims membership of corporation 6. Code that compared only the players' corporation numbers
    // would find her, and the -16 case would fail.
    fixture.recordCounts["TWCORP.DAT"] = 6;  // a short file: corporations 1 to 5 only
    fixture.users[2].setCorpNumber(5);
    fixture.users[4].setCorpNumber(6);       // Dee's corporation lies past the end of the file
    open();
    struct Case {
        std::int16_t owner;
        std::vector<std::int16_t> to;
    };
    // A corporation's owner code is -10 minus its number: -13 is 3, -15 is 5 and -16 is 6. Codes
    // from -1 to -9 therefore mean nothing, and -10 would be corporation 0. The last case is the
    // lowest 16-bit value, whose negation does not fit in 16 bits.
    const std::vector<Case> cases = {
        {2, {2}},        // a player
        {5, {5}},        // the last player
        {6, {}},         // a player number above userCount
        {0, {}},         // nobody
        {-5, {}},        // neither a player nor a corporation
        {-10, {}},       // corporation 0: not the players without a corporation
        {-13, {1, 3}},   // corporation 3
        {-15, {2}},      // corporation 5, the last record of the file
        {-16, {}},       // corporation 6, past the end of TWCORP.DAT
        {-61, {}},       // corporation 51
        {-32768, {}},
    };
    // The message file keeps growing through the loop, so each case compares only the addressees
    // added since the one before.
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        sendNotice(game, c.owner, kFromFighters, "hello");
        const auto to = recipients();
        EXPECT_EQ(std::vector<std::int16_t>(to.begin() + static_cast<long>(before), to.end()), c.to);
        before = to.size();
    }
    for (const MessageRecord& m : sent()) EXPECT_EQ(m.fromUser(), kFromFighters);
}

// A notice with no owner to tell still does the rest of its work. Even the line about sending the
// message is shown, so the screen output does not reveal whether anybody received one.
TEST_F(NoticeDeliveryTest, OwnerZeroGetsNoMessageButTheJournalEntryIsWritten) {
    open();
    atomicDetonatorNotice(game, "Kaltor", "Nerrigan", 0);
    EXPECT_TRUE(sent().empty());
    const auto entries = journal();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text(), expand("{C11}Kaltor{B12} DESTROYED {C2} the planet {C5}Nerrigan"));
    EXPECT_EQ(screenLines(),
              (std::vector<std::string>{shown("      \xAF Sending Message to PREVIOUS Planet Owner... "),
                                        shown("      \xAF Writing Planet Destroyed Message to Daily Journal... ")}));
}

TEST_F(NoticeDeliveryTest, AMessageLongerThan160CharactersIsStoredCut) {
    fixture.users[2].setRealName(std::string(40, 'B'));
    open();
    // The notice takes name, ship class, sector, damage and owner, while the builder below takes
    // sector and damage first. Both need 4999 as the sector and 1000000 as the damage for the
    // texts to agree.
    mineDamageNotice(game, std::string(40, 'K'), 1, 4999, 1000000, 2);
    const auto messages = sent();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text().size(), 160u);
    EXPECT_EQ(messages[0].text(), mineDamageMessage(4999, 1000000, std::string(40, 'K'), 1, noticeStampNow(game)));
}

// Each notice's progress lines, sender code and journal entry, delivered to player 2.
struct NoticeShape {
    const char* notice;
    std::function<void(GameSession&)> send;
    std::vector<std::string> lines;       // after the blanks and the arrow
    // When a sender is given, exactly one message to player 2 is expected. Senders are 0, -2 or -3
    // in this table.
    std::optional<int> sender;            // none: no message
    bool journal;
    // Blanks before the arrow. Only the limpet notice differs from the default, with eight.
    std::size_t indent = 6;
};

// The lambdas capture by value because n, p and v are gone once this function returns, while the
// functions stored in the table are called later. All notices that have an owner use player 2, so
// one recipient check fits every row. The photon row has no progress lines but still expects a
// journal entry.
std::vector<NoticeShape> noticeShapes() {
    const std::string n = "Kaltor", p = "Nerrigan", v = "Ann";
    return {
        {"selfDestruct", [=](GameSession& g) { selfDestructNotice(g, n); },
         {"Writing Self Destruct Message to Daily Journal... "}, std::nullopt, true},
        {"atomicDetonator", [=](GameSession& g) { atomicDetonatorNotice(g, n, p, 2); },
         {"Sending Message to PREVIOUS Planet Owner... ", "Writing Planet Destroyed Message to Daily Journal... "}, 0,
         true},
        {"planetCaptured", [=](GameSession& g) { planetCapturedNotice(g, n, p, 2); },
         {"Sending Message to PREVIOUS Planet Owner... ", "Writing Message to Daily Journal... "}, 0, true},
        {"portDestroyed", [=](GameSession& g) { portDestroyedNotice(g, n, 7); },
         {"Writing Port Destroyed Message to Daily Journal... "}, std::nullopt, true},
        {"photon", [=](GameSession& g) { photonNotice(g, n); }, {}, std::nullopt, true},
        {"hazardDeath", [=](GameSession& g) { hazardDeathNotice(g, n, 1); },
         {"Writing Ship Destroyed Message to Daily Journal... "}, std::nullopt, true},
        {"limpet", [=](GameSession& g) { limpetNotice(g, 7, 2); }, {"Sending Message to Limpet Owner... "}, -3,
         false, 8},
        {"minesDisrupted", [=](GameSession& g) { minesDisruptedNotice(g, n, 5, 7, 2); },
         {"Sending Mines Disrupted Message to Mine Owner... "}, 0, false},
        {"mineDamage", [=](GameSession& g) { mineDamageNotice(g, n, 1, 7, 55, 2); },
         {"Sending Damage Message to Mine Owner... "}, 0, false},
        {"mineKill", [=](GameSession& g) { mineKillNotice(g, n, 1, 7, 2); },
         {"Sending Ship Destroyed Message to Mine Owner... ", "Writing Ship Destroyed Message to Daily Journal... "}, 0,
         true},
        {"quasar", [=](GameSession& g) { quasarNotice(g, n, p, 900, QuasarLevel::Sector, 2); },
         {"Sending Quasar Message to Planet Owner... ", "Writing Quasar Message to Daily Journal... "}, 0, true},
        {"quasarKill", [=](GameSession& g) { quasarKillNotice(g, n, 1, p, 2); },
         {"Sending Ship Destroyed Message to Planet Owner... ", "Writing Ship Destroyed Message to Daily Journal... "},
         0, true},
        {"fighterDamage", [=](GameSession& g) { fighterDamageNotice(g, n, 1, 7, 3000, 2); },
         {"Sending Fighter Attack Message to Fighter Owner... "}, -2, false},
        {"fighterKill", [=](GameSession& g) { fighterKillNotice(g, n, 1, 7, 2); },
         {"Sending Ship Destroyed Message to Fighter Owner... "}, -3, false},
        {"fightersDestroyed", [=](GameSession& g) { fightersDestroyedNotice(g, n, 300, 2); },
         {"Sending Fighters Destroyed Message to Fighter Owner... "}, -2, false},
        {"shipAttack", [=](GameSession& g) { shipAttackNotice(g, n); },
         {"Writing Ship Attack Message to Daily Journal... "}, std::nullopt, true},
        {"radiation", [=](GameSession& g) { radiationNotice(g, n, v); },
         {"Writing Radiation Damage Message to Daily Journal... "}, std::nullopt, true},
        {"shipDestroyed", [=](GameSession& g) { shipDestroyedNotice(g, n, v, 1, 2); },
         {"Sending Destroyed Ship Message to Ship Owner... ", "Writing Destroyed Ship Message to Daily Journal... "}, 0,
         true},
        {"attackerDestroyed", [=](GameSession& g) { attackerDestroyedNotice(g, n, 1, v, 1, 2); },
         {"Sending Ship Destroyed Message to Ship Owner... ", "Writing Ship Destroyed Message to Daily Journal... "}, 0,
         true},
        {"planetAttack", [=](GameSession& g) { planetAttackNotice(g, n, p, 2); },
         {"Sending Planet Attack Message to Planet Owner... ", "Writing Planet Attack Message to Daily Journal... "}, 0,
         true},
        {"retreat", [=](GameSession& g) { retreatNotice(g, n, p); }, {"Writing Retreat Message to Daily Journal... "},
         std::nullopt, true},
        {"shieldsDestroyed", [=](GameSession& g) { shieldsDestroyedNotice(g, n, 500, p, 2); },
         {"Sending Planetary Shields Destroyed Message to Planet Owner... "}, 0, false},
        {"planetFighters", [=](GameSession& g) { planetFightersNotice(g, n, 4000, p, 2); },
         {"Sending Fighters Destroyed Message to Planet Owner... "}, 0, false},
        {"planetFighterKill", [=](GameSession& g) { planetFighterKillNotice(g, n, 1, p, 2); },
         {"Sending Ship Destroyed Message to Planet Owner... ", "Writing Ship Destroyed Message to Daily Journal... "},
         0, true},
    };
}

// All notices run one after another in a single game, so messages, entries and screen lines pile
// up. Each round compares only what was added since the previous one, which also catches a notice
// that writes more than it should.
TEST_F(NoticeDeliveryTest, EachNoticeWritesItsLinesSenderAndJournalEntry) {
    open();
    std::size_t messagesBefore = 0, entriesBefore = 0, linesBefore = 0;
    for (const NoticeShape& c : noticeShapes()) {
        SCOPED_TRACE(c.notice);
        c.send(game);
        const auto messages = sent();
        const auto entries = journal();
        const auto lines = screenLines();
        std::vector<std::string> expectedLines;
        for (const std::string& l : c.lines)
            expectedLines.push_back(shown(std::string(c.indent, ' ') + kArrow + " " + l));
        // Comparing the whole new tail checks the number and order of the lines as well as their
        // text. For a notice without lines, both sides must be empty.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(linesBefore), lines.end()), expectedLines);
        if (!c.sender) {
            EXPECT_EQ(messages.size(), messagesBefore);
        } else {
            // Stops the test on a wrong count, because back() would otherwise show the message of
            // an earlier notice or fail on an empty list.
            ASSERT_EQ(messages.size(), messagesBefore + 1);
            EXPECT_EQ(messages.back().toUser(), 2);
            EXPECT_EQ(messages.back().fromUser(), *c.sender);
        }
        EXPECT_EQ(entries.size(), entriesBefore + (c.journal ? 1u : 0u));
        messagesBefore = messages.size();
        entriesBefore = entries.size();
        linesBefore = lines.size();
    }
}

// The texts each notice delivers, with values that cannot stand in for one another.
struct NoticeTexts {
    const char* notice;
    std::function<void(GameSession&)> send;
    // Takes the stamp as an argument because the game's stamp is known only after open(), when the
    // table already exists. An empty function converts to false, which the test uses to decide
    // whether a message is expected at all.
    std::function<std::string(const NoticeStamp&)> message;  // empty: none
    std::function<std::string(const NoticeStamp&)> entry;    // empty: none
};

// Checks that each notice picks the right builder and hands it the right values. The wording
// itself is not tested here, as the expected texts come from the same builders;
// EveryTextIsBuiltAsDefined compares those with literals.
TEST_F(NoticeDeliveryTest, EachNoticeDeliversItsOwnTexts) {
    const std::string n = "Kaltor", p = "Nerrigan", v = "Ann";
    using S = const NoticeStamp&;
    // Arguments of the same type get different values within a row, so that a swap changes the
    // text. In attackerDestroyed the attacker has ship class 1 and the victim class 12; if the
    // notice mixed them up, the message would name the wrong ships. The class is 12 elsewhere, so
    // it cannot be confused with the owner, 2, or the sector, 7.
    const std::vector<NoticeTexts> cases = {
        {"selfDestruct", [=](GameSession& g) { selfDestructNotice(g, n); }, {},
         [=](S at) { return selfDestructJournal(n, at); }},
        {"atomicDetonator", [=](GameSession& g) { atomicDetonatorNotice(g, n, p, 2); },
         [=](S at) { return atomicDetonatorMessage(n, p, at); }, [=](S) { return atomicDetonatorJournal(n, p); }},
        {"planetCaptured", [=](GameSession& g) { planetCapturedNotice(g, n, p, 2); },
         [=](S at) { return planetCapturedText(n, p, at); }, [=](S at) { return planetCapturedText(n, p, at); }},
        {"portDestroyed", [=](GameSession& g) { portDestroyedNotice(g, n, 7); }, {},
         [=](S at) { return portDestroyedJournal(n, 7, at); }},
        {"photon", [=](GameSession& g) { photonNotice(g, n); }, {}, [=](S at) { return photonJournal(n, at); }},
        {"hazardDeath", [=](GameSession& g) { hazardDeathNotice(g, n, 12); }, {},
         [=](S) { return hazardDeathJournal(n, 12); }},
        {"limpet", [=](GameSession& g) { limpetNotice(g, 7, 2); }, [=](S at) { return limpetMessage(7, at); }, {}},
        {"minesDisrupted", [=](GameSession& g) { minesDisruptedNotice(g, n, 5, 7, 2); },
         [=](S) { return minesDisruptedMessage(n, 5, 7); }, {}},
        {"mineDamage", [=](GameSession& g) { mineDamageNotice(g, n, 12, 7, 55, 2); },
         [=](S at) { return mineDamageMessage(7, 55, n, 12, at); }, {}},
        {"mineKill", [=](GameSession& g) { mineKillNotice(g, n, 12, 7, 2); },
         [=](S at) { return mineKillMessage(7, n, 12, at); }, [=](S at) { return mineKillJournal(n, 12, at); }},
        {"quasar", [=](GameSession& g) { quasarNotice(g, n, p, 900, QuasarLevel::Atmosphere, 2); },
         [=](S at) { return quasarMessage(p, n, 900, QuasarLevel::Atmosphere, at); },
         [=](S) { return quasarJournal(n); }},
        {"quasarKill", [=](GameSession& g) { quasarKillNotice(g, n, 12, p, 2); },
         [=](S at) { return quasarKillMessage(p, n, 12, at); }, [=](S) { return quasarKillJournal(n, 12); }},
        {"fighterDamage", [=](GameSession& g) { fighterDamageNotice(g, n, 12, 7, 3000, 2); },
         [=](S at) { return fighterDamageMessage(7, 3000, n, 12, at); }, {}},
        {"fighterKill", [=](GameSession& g) { fighterKillNotice(g, n, 12, 7, 2); },
         [=](S) { return fighterKillMessage(7, n, 12); }, {}},
        {"fightersDestroyed", [=](GameSession& g) { fightersDestroyedNotice(g, n, 300, 2); },
         [=](S at) { return fightersDestroyedMessage(n, 300, at); }, {}},
        {"shipAttack", [=](GameSession& g) { shipAttackNotice(g, n); }, {},
         [=](S at) { return shipAttackJournal(n, at); }},
        {"radiation", [=](GameSession& g) { radiationNotice(g, n, v); }, {},
         [=](S) { return radiationJournal(n, v); }},
        {"shipDestroyed", [=](GameSession& g) { shipDestroyedNotice(g, n, v, 12, 2); },
         [=](S at) { return shipDestroyedMessage(n, 12, at); },
         [=](S at) { return shipDestroyedJournal(n, v, 12, at); }},
        {"attackerDestroyed", [=](GameSession& g) { attackerDestroyedNotice(g, n, 1, v, 12, 2); },
         [=](S at) { return attackerDestroyedMessage(n, 1, 12, at); },
         [=](S) { return attackerDestroyedJournal(n, 1, v, 12); }},
        {"planetAttack", [=](GameSession& g) { planetAttackNotice(g, n, p, 2); },
         [=](S at) { return planetAttackMessage(n, p, at); }, [=](S) { return planetAttackJournal(n, p); }},
        {"retreat", [=](GameSession& g) { retreatNotice(g, n, p); }, {}, [=](S) { return retreatJournal(n, p); }},
        {"shieldsDestroyed", [=](GameSession& g) { shieldsDestroyedNotice(g, n, 500, p, 2); },
         [=](S at) { return shieldsDestroyedMessage(n, 500, p, at); }, {}},
        {"planetFighters", [=](GameSession& g) { planetFightersNotice(g, n, 4000, p, 2); },
         [=](S at) { return planetFightersMessage(n, 4000, p, at); }, {}},
        {"planetFighterKill", [=](GameSession& g) { planetFighterKillNotice(g, n, 12, p, 2); },
         [=](S at) { return planetFighterKillMessage(p, n, 12, at); },
         [=](S) { return planetFighterKillJournal(n, 12); }},
    };
    open();
    // One stamp serves all the cases only because the clock is stopped; with a running clock the
    // expected texts would drift from the delivered ones.
    const NoticeStamp at = noticeStampNow(game);
    for (const NoticeTexts& c : cases) {
        SCOPED_TRACE(c.notice);
        const std::size_t messagesBefore = sent().size(), entriesBefore = journal().size();
        c.send(game);
        const auto messages = sent();
        const auto entries = journal();
        // The counts must be right before back() is read below. They also show that a notice with
        // an empty message or entry wrote none.
        ASSERT_EQ(messages.size(), messagesBefore + (c.message ? 1u : 0u));
        ASSERT_EQ(entries.size(), entriesBefore + (c.entry ? 1u : 0u));
        if (c.message) {
            EXPECT_EQ(messages.back().text(), c.message(at));
        }
        if (c.entry) {
            EXPECT_EQ(entries.back().text(), c.entry(at));
        }
    }
}

}  // namespace
}  // namespace rv
