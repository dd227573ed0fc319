// Loading and saving RAVUVADU.INI: the editor's reading of values, numbered backups, a save
// that cannot write, and a file that reads back through the batch programs' reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/editorforms.h"
#include "core/settingsstore.h"
#include "fixture.h"
#include "frame/console.h"
#include "kit/keys.h"
#include "settings/settings.h"
#include "settings/settingstable.h"

namespace rv {
namespace {

using test::fieldLabelled;
using test::formTitled;
using test::present;
using test::readWhole;
using test::ScratchDir;
using test::writeWhole;

// Returns a reference into the settings, so a test both reads a value and changes it through this
// call. The index is used unchecked, so the key has to be one that settingIndex knows.
std::string& valueOf(EditorSettings& s, const char* key) { return s[static_cast<std::size_t>(settingIndex(key))]; }

// A yes/no value shows as its first character; its line is written again only when the value
// is changed, so that TRUE, which the batch programs read as yes, does not become T, which
// they read as no.
TEST(SettingsStore, YesNoValuesShowTheirFirstCharacterAndKeepTheirLineUnlessChanged) {
    ScratchDir dir;
    // Three spellings of yes and no, each longer than one character and in mixed case: a form
    // should show T, Y and n, with the case kept as in the file.
    writeWhole(dir.path + "RAVUVADU.INI",
               "[ATTACK]\r\nAllowPhotons=TRUE\r\nUseDeathDelay=YES\r\nAllowMineDisruptors=no\r\n");
    // The load starts from a full set of defaults, so a key the file lacks shows below whether its
    // default was cleared or left standing.
    EditorSettings settings = editorDefaultValues();
    ASSERT_TRUE(loadEditorSettings(dir.path, settings));
    const EditorForm& attack = formTitled("[ATTACK SETTINGS]");
    FormState s = startForm(formModel(attack), formValues(attack, settings));
    EXPECT_EQ(s.values[static_cast<std::size_t>(fieldLabelled(attack, "Allow Photon Missles:"))], "T");
    EXPECT_EQ(s.values[static_cast<std::size_t>(fieldLabelled(attack, "Killed Out for Death Delay:"))], "Y");
    EXPECT_EQ(s.values[static_cast<std::size_t>(fieldLabelled(attack, "Allow Mine Disruptors:"))], "n");
    // A key the file lacks reads as empty or 0, not as the default.
    EXPECT_EQ(valueOf(settings, "AllowClaimPlanets"), "");
    // The two checks cover both kinds of missing key: a yes/no value becomes empty, while a number
    // becomes 0.
    EXPECT_EQ(valueOf(settings, "TurnsPerDay"), "0");

    // The value changes from YES to N, so this line has to be written again. The other two lines
    // are held as their full text in the file and must not shrink to T and n.
    valueOf(settings, "UseDeathDelay") = "N";
    ASSERT_EQ(saveEditorSettings(dir.path, settings), SaveResult::Saved);
    const std::string written = readWhole(dir.path + "RAVUVADU.INI");
    // rfind with position 0 matches only at the very start, so this is a test for a prefix. What
    // follows is left open, because the save adds the keys this short file lacks after these
    // lines.
    EXPECT_EQ(written.rfind("[ATTACK]\r\nAllowPhotons=TRUE\r\nUseDeathDelay=N\r\nAllowMineDisruptors=no\r\n", 0), 0u)
        << written;
}

// A save changes the values in the sysop's own file: comments, blank lines, unknown keys and
// sections stay where they were, and so do the blanks around a value's "="; a key the file
// lacks is added at the end of its section. A file of the sysop's named like the editor's
// temporary file is left alone.
TEST(SettingsStore, ASaveKeepsCommentsAndUnknownLinesInPlace) {
    ScratchDir dir;
    // The writer's own output serves as the base, so the file starts out with the lines a full
    // save produces, and the edits below turn it into one kept by hand.
    ASSERT_TRUE(writeSettingsFile(dir.path + "RAVUVADU.INI", editorDefaultValues()));
    const std::string written = readWhole(dir.path + "RAVUVADU.INI");
    // Replaces the first match in a copy and leaves the caller's string alone. A text that is not
    // found fails the test, since otherwise a changed default would turn an edit into nothing and
    // the test would still pass.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The comment stands before the first section header and the unknown section after the last
    // one, so both ends of the file are checked as well as its middle.
    std::string old = "; the settings of our BBS, edited by hand\r\n" + written + "\r\n[LOCAL]\r\nBackupHost=nas\r\n";
    // The blanks around this "=" have to survive even though the value itself is changed below.
    old = replaced(old, "TurnsPerDay=250", "TurnsPerDay = 250");
    // A comment, an unknown key and a blank line now stand between the header and the first known
    // key of the section.
    old = replaced(old, "[ATTACK]\r\n", "[ATTACK]\r\n; the ports are rare here\r\nMyOwnNote=keep me\r\n\r\n");
    // With its line gone, AllowPhotons becomes a key the save must add, not change.
    old = replaced(old, "AllowPhotons=Y\r\n", "");
    writeWhole(dir.path + "RAVUVADU.INI", old);
    // This takes the first name the save would use for its temporary file, so the save has to pass
    // on to another name and leave this text as it is.
    writeWhole(dir.path + kNewSettingsName, "the sysop's own notes\n");

    EditorSettings settings = editorDefaultValues();
    ASSERT_TRUE(loadEditorSettings(dir.path, settings));
    // The three changes take three ways through the save: a line with blanks around its "=", a
    // plain line, and a key that has no line yet.
    valueOf(settings, "TurnsPerDay") = "300";
    valueOf(settings, "DaysToRun") = "17";
    valueOf(settings, "AllowPhotons") = "N";
    ASSERT_EQ(saveEditorSettings(dir.path, settings), SaveResult::Saved);

    // The expected text is built from the old one by the same three edits and nothing else, so a
    // single byte changed elsewhere fails the comparison below.
    std::string expected = replaced(old, "TurnsPerDay = 250", "TurnsPerDay = 300");
    expected = replaced(expected, "DaysToRun=1234567", "DaysToRun=17");
    // UseDeathDelay is the last line left in [ATTACK], so the added key belongs right after it and
    // not where the writer had put it.
    expected = replaced(expected, "UseDeathDelay=Y\r\n", "UseDeathDelay=Y\r\nAllowPhotons=N\r\n");
    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.INI"), expected);
    // The backup holds the file byte for byte as it was before the save, with none of the new
    // values.
    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.000"), old);
    EXPECT_EQ(readWhole(dir.path + kNewSettingsName), "the sysop's own notes\n");
    // The name tried after the taken one must be free again when the save is done, so no temporary
    // file stays behind.
    EXPECT_FALSE(present(dir.path + newSettingsName(1)));

    // The batch programs have to accept the result too, including the line with blanks around "="
    // and the key that was added at the end of its section.
    Settings read;
    ASSERT_TRUE(test::loadSettingsQuietly(read, dir.path + "RAVUVADU.INI"));
    EXPECT_EQ(read.TurnsPerDay, 300);
    EXPECT_EQ(read.DaysToRun, "17");
    EXPECT_FALSE(read.AllowPhotons);
}

// What the editor adds follows the file's own line ends, and every value it holds reads back;
// a key that another line would shadow goes right after its section's header.
TEST(SettingsStore, AddedLinesFollowTheFileAndAreTheOnesRead) {
    ScratchDir dir;
    // The note holds the name of a key and stands before the real line, so a reader that takes the
    // first line naming the key finds the note. The line ends are bare LF, unlike those the writer
    // produces.
    writeWhole(dir.path + "RAVUVADU.INI", "[MISCELLANEOUS]\nnote: TurnsPerDay is per race player\nTurnsPerDay=5\n");
    EditorSettings settings = editorDefaultValues();
    ASSERT_TRUE(loadEditorSettings(dir.path, settings));
    EXPECT_EQ(valueOf(settings, "TurnsPerDay"), "0");   // the note is the line read
    valueOf(settings, "TurnsPerDay") = "400";
    // PathToTW belongs to a section this file does not have, so the save has to add the section as
    // well as the line.
    valueOf(settings, "PathToTW") = "/srv/bbs/tw2";
    ASSERT_EQ(saveEditorSettings(dir.path, settings), SaveResult::Saved);

    const std::string text = readWhole(dir.path + "RAVUVADU.INI");
    // One CR anywhere would mean that an added line or section used the writer's line ends instead
    // of the file's.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The new line goes above the note, where it is found first. The old TurnsPerDay=5 stays:
    // changing that one would leave the value unread, as it was before.
    EXPECT_EQ(text.rfind("[MISCELLANEOUS]\nTurnsPerDay=400\nnote: TurnsPerDay is per race player\nTurnsPerDay=5\n", 0),
              0u)
        << text;
    // Loading into a second set and comparing the whole of it checks the values that were not
    // changed too, including those that had been read as empty or 0.
    EditorSettings back = editorDefaultValues();
    ASSERT_TRUE(loadEditorSettings(dir.path, back));
    EXPECT_EQ(back, settings);
}

// From no file at all, the save writes the whole file as the writer does.
TEST(SettingsStore, WithoutAnOldFileTheWholeFileIsWritten) {
    ScratchDir dir;
    std::vector<std::string> values = editorDefaultValues();
    values[static_cast<std::size_t>(settingIndex("DroppedFighterMode"))] = "X";   // a letter of no mode: no line
    // The writer's output under another name is the reference, so the test needs no copy of the
    // full text and still compares every byte. A mode line written by only one of the two would
    // show here.
    ASSERT_TRUE(writeSettingsFile(dir.path + "WRITER.INI", values));
    ASSERT_EQ(saveEditorSettings(dir.path, values), SaveResult::Saved);
    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.INI"), readWhole(dir.path + "WRITER.INI"));
}

TEST(SettingsStore, MissingFileLeavesTheValuesAsTheyWere) {
    ScratchDir dir;
    EditorSettings settings = editorDefaultValues();
    // A load that fails must not clear anything on its way. A load that succeeds does replace the
    // defaults of missing keys with empty or 0, so the two cases have to be kept apart.
    EXPECT_FALSE(loadEditorSettings(dir.path, settings));
    EXPECT_EQ(settings, editorDefaultValues());
}

// A backup holds the file that the save replaced, so .000 is the file before the first save and
// .001 the result of that first save. The newest settings are in the INI and have no backup yet.
TEST(SettingsStore, SuccessiveSavesKeepEachEarlierFileUnderTheNextNumber) {
    ScratchDir dir;
    const std::string original = "[GLOBAL]\r\nPathToTW=C:\\TW\\\r\n";
    writeWhole(dir.path + "RAVUVADU.INI", original);
    EditorSettings settings = editorDefaultValues();
    ASSERT_TRUE(loadEditorSettings(dir.path, settings));

    valueOf(settings, "TurnsPerDay") = "111";
    ASSERT_EQ(saveEditorSettings(dir.path, settings), SaveResult::Saved);
    // Taken before the second save replaces the file, because this text is what .001 must hold
    // afterwards.
    const std::string first = readWhole(dir.path + "RAVUVADU.INI");
    // The same settings are changed again without a load in between, as when a sysop saves twice
    // in one sitting.
    valueOf(settings, "TurnsPerDay") = "222";
    ASSERT_EQ(saveEditorSettings(dir.path, settings), SaveResult::Saved);

    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.000"), original);
    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.001"), first);
    EXPECT_NE(first.find("TurnsPerDay=111\r\n"), std::string::npos);
    EXPECT_NE(readWhole(dir.path + "RAVUVADU.INI").find("TurnsPerDay=222\r\n"), std::string::npos);
    // Two saves make two backups. The latest result must not be copied to a third number as well.
    EXPECT_FALSE(present(dir.path + "RAVUVADU.002"));
    EXPECT_FALSE(present(dir.path + kNewSettingsName));
}

TEST(SettingsStore, FirstSaveWithoutAFileMakesNoBackup) {
    ScratchDir dir;
    // With no old file there is nothing to keep, and an empty .000 would take up a number for
    // nothing.
    ASSERT_EQ(saveEditorSettings(dir.path, editorDefaultValues()), SaveResult::Saved);
    EXPECT_TRUE(present(dir.path + "RAVUVADU.INI"));
    EXPECT_FALSE(present(dir.path + "RAVUVADU.000"));
}

// The search looks for a gap and does not count on from the highest number: with 0 and 2 taken the
// answer is 1, and with only 1 taken it is 0.
TEST(SettingsStore, BackupTakesTheLowestFreeNumber) {
    struct Case {
        std::vector<int> taken;
        int expected;
    };
    // The numbers 0 to 998 fill 999 names and leave .999 as the last one free, which is the upper
    // edge of the range.
    std::vector<int> all998;
    for (int n = 0; n <= 998; ++n) all998.push_back(n);
    for (const Case& c : {Case{{}, 0}, Case{{0}, 1}, Case{{0, 2}, 1}, Case{{1}, 0}, Case{all998, 999}}) {
        // Every case gets a directory of its own, since names left over from the case before would
        // count as taken.
        ScratchDir dir;
        for (int n : c.taken) writeWhole(dir.path + backupName(n), "x");
        EXPECT_EQ(backupNumber(dir.path), c.expected) << c.taken.size() << " taken";
    }
    // Numbers below 100 are filled with zeros to three digits, so the extension always has the
    // length a DOS name allows.
    EXPECT_EQ(backupName(7), "RAVUVADU.007");
    EXPECT_EQ(backupName(999), "RAVUVADU.999");
}

TEST(SettingsStore, WhenEveryBackupNameIsTakenNoBackupIsOverwritten) {
    ScratchDir dir;
    // Every file holds its own number, so a backup that was overwritten or moved to another name
    // would show in its text.
    for (int n = 0; n <= 999; ++n) writeWhole(dir.path + backupName(n), "backup " + std::to_string(n));
    writeWhole(dir.path + "RAVUVADU.INI", "old\r\n");
    // A full set of backup names does not stop the save: it reports success and replaces the file
    // without keeping the old one.
    ASSERT_EQ(saveEditorSettings(dir.path, editorDefaultValues()), SaveResult::Saved);
    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.999"), "backup 999");
    // The old text had no section at all, so finding this header proves that the new settings were
    // written.
    EXPECT_NE(readWhole(dir.path + "RAVUVADU.INI").find("[MISCELLANEOUS]"), std::string::npos);
}

TEST(SettingsStore, SaveIntoADirectoryThatCannotBeWrittenKeepsTheOldFile) {
    ScratchDir dir;
    const std::string original = "[SHIPS]\r\nInitialShipClass=12\r\n";
    writeWhole(dir.path + "RAVUVADU.INI", original);
    namespace fs = std::filesystem;
    // Reading and entering the directory stay allowed for everyone, but without write permission
    // no file can be created or renamed in it.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path, readOnly);
    // The superuser writes anywhere, and Windows keeps no such mode on a directory: there the
    // new file's name is blocked instead.
    const bool blockedByMode = !std::ofstream(dir.path + "probe").is_open();
    if (!blockedByMode) {
        fs::remove(dir.path + "probe");
        // Write permission comes back for a moment so that the blocking directories can be made.
        fs::permissions(dir.path, fs::perms::owner_all, fs::perm_options::add);
        // A directory cannot be opened as a file for writing, not even by the superuser. All the
        // names the save may try are blocked, because a single free one would let it succeed.
        for (int n = 0; n < kNewSettingsNames; ++n) ASSERT_TRUE(fs::create_directory(dir.path + newSettingsName(n)));
        fs::permissions(dir.path, readOnly);
    }
    // The new file is the first thing to fail, before the old one is renamed or changed. This is
    // why the INI is still whole and no .000 exists.
    EXPECT_EQ(saveEditorSettings(dir.path, editorDefaultValues()), SaveResult::CannotCreate);
    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.INI"), original);
    EXPECT_FALSE(present(dir.path + "RAVUVADU.000"));
}

// Types a value into every field of every form, saves, and reads the file back through the
// batch programs' reader.
TEST(SettingsStore, WhatTheFormsHoldReadsBackThroughTheBatchReader) {
    // The fields of Settings are numbers, flags, strings and a mode, so each entry brings its own
    // check instead of one expected value.
    struct Entry {
        const char* key;
        const char* typed;
        std::function<bool(const Settings&)> reads;
    };
    // Neighbouring numbers differ, so a value saved under the wrong key does not pass. Some
    // entries sit at an edge: 65535 would not fit a signed 16-bit number, and 1000000 needs more
    // than 16 bits. The lower-case r and t must come back as R and Toll.
    const std::vector<Entry> entries{
        {"PathToTW", "/srv/Games/tw2002", [](const Settings& s) { return s.PathToTW == "/srv/Games/tw2002"; }},
        {"InitialPlanetFuelOre", "1", [](const Settings& s) { return s.InitialPlanetFuelOre == 1; }},
        {"InitialPlanetOrganics", "2", [](const Settings& s) { return s.InitialPlanetOrganics == 2; }},
        {"InitialPlanetEquipment", "3", [](const Settings& s) { return s.InitialPlanetEquipment == 3; }},
        {"InitialPlanetFighters", "4", [](const Settings& s) { return s.InitialPlanetFighters == 4; }},
        {"InitialPlanetColonists", "5", [](const Settings& s) { return s.InitialPlanetColonists == 5; }},
        {"InitialPlanetCitadel", "0", [](const Settings& s) { return s.InitialPlanetCitadel == 0; }},
        {"InitialCitadelCredits", "999999", [](const Settings& s) { return s.InitialCitadelCredits == 999999; }},
        {"InitialPlanetShieldLevel", "500000", [](const Settings& s) { return s.InitialPlanetShieldLevel == 500000; }},
        {"RestockPlanetFuelOre", "11", [](const Settings& s) { return s.RestockPlanetFuelOre == 11; }},
        {"RestockPlanetOrganics", "12", [](const Settings& s) { return s.RestockPlanetOrganics == 12; }},
        {"RestockPlanetEquipment", "13", [](const Settings& s) { return s.RestockPlanetEquipment == 13; }},
        {"RestockPlanetFighters", "14", [](const Settings& s) { return s.RestockPlanetFighters == 14; }},
        {"RestockPlanetColonists", "15", [](const Settings& s) { return s.RestockPlanetColonists == 15; }},
        {"RestockPlanetShields", "16", [](const Settings& s) { return s.RestockPlanetShields == 16; }},
        {"InitialHomeSectorFighters", "21", [](const Settings& s) { return s.InitialHomeSectorFighters == 21; }},
        {"InitialHomeSectorArmids", "22", [](const Settings& s) { return s.InitialHomeSectorArmids == 22; }},
        {"InitialHomeSectorLimpets", "23", [](const Settings& s) { return s.InitialHomeSectorLimpets == 23; }},
        {"RestockHomeSectorFighters", "24", [](const Settings& s) { return s.RestockHomeSectorFighters == 24; }},
        {"RestockHomeSectorArmids", "25", [](const Settings& s) { return s.RestockHomeSectorArmids == 25; }},
        {"RestockHomeSectorLimpets", "26", [](const Settings& s) { return s.RestockHomeSectorLimpets == 26; }},
        {"InitialTerritorialFighters", "31", [](const Settings& s) { return s.InitialTerritorialFighters == 31; }},
        {"InitialTerritorialArmids", "32", [](const Settings& s) { return s.InitialTerritorialArmids == 32; }},
        {"InitialTerritorialLimpets", "33", [](const Settings& s) { return s.InitialTerritorialLimpets == 33; }},
        {"RestockTerritorialFighters", "34", [](const Settings& s) { return s.RestockTerritorialFighters == 34; }},
        {"RestockTerritorialArmids", "35", [](const Settings& s) { return s.RestockTerritorialArmids == 35; }},
        {"RestockTerritorialLimpets", "36", [](const Settings& s) { return s.RestockTerritorialLimpets == 36; }},
        {"AllowClaimPlanets", "n", [](const Settings& s) { return !s.AllowClaimPlanets; }},
        {"AllowDestroyPlanets", "y", [](const Settings& s) { return s.AllowDestroyPlanets; }},
        {"AllowPhotons", "n", [](const Settings& s) { return !s.AllowPhotons; }},
        {"AllowMineDisruptors", "n", [](const Settings& s) { return !s.AllowMineDisruptors; }},
        {"AllowPortDestruction", "n", [](const Settings& s) { return !s.AllowPortDestruction; }},
        {"DestroyPortOdds", "41", [](const Settings& s) { return s.DestroyPortOdds == 41; }},
        {"FindCloakedPlayerOdds", "42", [](const Settings& s) { return s.FindCloakedPlayerOdds == 42; }},
        {"UseDeathDelay", "n", [](const Settings& s) { return !s.UseDeathDelay; }},
        {"AllowNewPlanets", "n", [](const Settings& s) { return !s.AllowNewPlanets; }},
        {"PlanetCreationOdds", "51", [](const Settings& s) { return s.PlanetCreationOdds == 51; }},
        {"AllowTerritoryExpansion", "n", [](const Settings& s) { return !s.AllowTerritoryExpansion; }},
        {"AllowCitadelUpgrades", "n", [](const Settings& s) { return !s.AllowCitadelUpgrades; }},
        {"AllowFighterMineDrop", "n", [](const Settings& s) { return !s.AllowFighterMineDrop; }},
        {"FighterDropOdds", "52", [](const Settings& s) { return s.FighterDropOdds == 52; }},
        {"MaxFightersToDrop", "1000000", [](const Settings& s) { return s.MaxFightersToDrop == 1000000; }},
        {"DroppedFighterMode", "t", [](const Settings& s) { return s.DroppedFighterMode == FighterMode::Toll; }},
        {"MineDropOdds", "53", [](const Settings& s) { return s.MineDropOdds == 53; }},
        {"MaxMinesToDrop", "54", [](const Settings& s) { return s.MaxMinesToDrop == 54; }},
        {"InitialShipClass", "3", [](const Settings& s) { return s.InitialShipClass == 3; }},
        {"BestShipClass", "19", [](const Settings& s) { return s.BestShipClass == 19; }},
        {"EnableLogging", "n", [](const Settings& s) { return !s.EnableLogging; }},
        {"ANSIInLog", "n", [](const Settings& s) { return !s.ANSIInLog; }},
        {"KillMessages", "n", [](const Settings& s) { return !s.KillMessages; }},
        {"AllowAllToPlay", "4", [](const Settings& s) { return s.AllowAllToPlay == 4; }},
        {"AllowFedSpace", "n", [](const Settings& s) { return !s.AllowFedSpace; }},
        {"EnableSound", "n", [](const Settings& s) { return !s.EnableSound; }},
        {"DaysToRun", "135", [](const Settings& s) { return s.DaysToRun == "135"; }},
        {"DaysToRestock", "r", [](const Settings& s) { return s.DaysToRestock == "R"; }},
        {"TurnsPerDay", "65535", [](const Settings& s) { return s.TurnsPerDay == 65535; }},
        {"EnableTimeSlices", "y", [](const Settings& s) { return s.EnableTimeSlices; }},
        {"EnablePathCalculations", "n", [](const Settings& s) { return !s.EnablePathCalculations; }},
    };
    // Ties the table to the forms: a field added to a form without an entry here fails the test by
    // its key instead of being skipped. The keys are compared as strings, since comparing the two
    // pointers would not compare their text.
    auto typedFor = [&entries](const char* key) -> const char* {
        for (const Entry& e : entries)
            if (std::string(e.key) == key) return e.typed;
        // ADD_FAILURE records the failure and goes on, which a lambda that returns a value needs;
        // FAIL would return without one.
        ADD_FAILURE() << "nothing to type into " << key;
        return "";
    };

    ScratchDir dir;
    EditorSettings settings = editorDefaultValues();
    for (const EditorForm& form : editorForms()) {
        // The form starts from the settings as the forms before it left them, so the values gather
        // in one set and a single save covers them.
        FormState s = startForm(formModel(form), formValues(form, settings));
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            test::typeText(s, typedFor(form.fields[i].key));
            // Down leaves each field but the last and keeps the form open, and F10 on the last one
            // finishes it. A form of three fields therefore takes Down, Down, F10.
            ASSERT_EQ(handleFormKey(s, i + 1 < form.fields.size() ? kKeyDown : kKeyF10),
                      i + 1 < form.fields.size() ? FormAction::Stay : FormAction::Finished)
                << form.fields[i].label;
        }
        storeFormValues(form, s.values, settings);
    }
    valueOf(settings, "RacePassword") = "SECRET";   // no field, carried as read
    ASSERT_EQ(saveEditorSettings(dir.path, settings), SaveResult::Saved);

    Settings read;
    ASSERT_TRUE(test::loadSettingsQuietly(read, dir.path + "RAVUVADU.INI"));
    EXPECT_EQ(read.RacePassword, "SECRET");
    // An entry whose key has no field was not typed anywhere, so its default is read back and
    // fails here unless it happens to match.
    for (const Entry& e : entries) EXPECT_TRUE(e.reads(read)) << e.key << " typed as " << e.typed;
}

}  // namespace
}  // namespace rv
