// Damaged settings files: random bytes, NUL bytes, overlong lines, lines without line ends and
// numbers of any size between real sections and keys. Both readers must come back with values
// that stay inside what the programs index and size with them.
#include <gtest/gtest.h>

#include <random>

#include "helpers.h"
#include "settings/settingstable.h"

namespace rv::test {
namespace {

// A settings file such as a disk error or a careless hand edit leaves behind.
std::string damagedSettingsText(std::mt19937& gen) {
    const auto keys = settingKeys();
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(gen() % n); };
    auto randomBytes = [&](std::size_t n) {
        std::string t(n, '\0');
        for (char& c : t) c = static_cast<char>(gen());
        return t;
    };
    const std::string values[] = {"300", "-1", "-2147483649", "99999999999999999999", "276", "19", "20", "0", "7",
                                  std::string(300, '9'), "R", "r", "1234567", "O", "t", "", std::string(1, '\0')};
    const char* ends[] = {"\r\n", "\n", "\r", ""};
    std::string text;
    for (std::size_t line = pick(60); line > 0; --line) {
        const SettingKey& k = keys[pick(keys.size())];
        switch (pick(5)) {
        case 0: text += std::string("[") + k.section + "]"; break;
        case 1: text += k.key + std::string("=") + values[pick(std::size(values))]; break;
        case 2: text += k.key + std::string(" = ") + randomBytes(pick(300)); break;
        case 3: text += randomBytes(pick(60)); break;
        default: text += std::string(k.key).substr(0, pick(12)) + "=" + std::to_string(gen()); break;
        }
        text += ends[pick(std::size(ends))];
    }
    return text;
}

TEST_F(SettingsFileTest, DamagedFilesReadIntoValuesThatStayInTheirRanges) {
    std::mt19937 gen(1995);
    std::vector<std::string> texts = {"", std::string(20000, 'x'), std::string(3000, '\0'),
                                      "[SHIPS]" + std::string(5000, '=') + "InitialShipClass=5"};
    for (int i = 0; i < 50; ++i) texts.push_back(damagedSettingsText(gen));
    for (const std::string& text : texts) {
        writeIni(text);
        Settings s;
        ASSERT_TRUE(load(s));
        EXPECT_GE(s.InitialShipClass, 1);           // both index the ship-class table
        EXPECT_LE(s.InitialShipClass, 19);
        EXPECT_GE(s.BestShipClass, 1);
        EXPECT_LE(s.BestShipClass, 19);
        EXPECT_LE(s.AllowAllToPlay, 6);             // the race has six players
        EXPECT_LE(s.PathToTW.size(), 79u);
        EXPECT_LE(s.RacePassword.size(), 8u);
        EXPECT_LE(static_cast<int>(s.DroppedFighterMode), 2);
        EXPECT_LE(s.DaysToRun.size(), 255u);

        std::vector<std::string> editor;
        ASSERT_TRUE(readSettingsFileAsEditor(file(), editor));
        ASSERT_EQ(editor.size(), settingKeys().size());
        for (std::size_t k = 0; k < editor.size(); ++k) {
            const SettingKey& key = settingKeys()[k];
            EXPECT_LE(editor[k].size(), 255u) << key.key;
            if (key.kind != SettingKind::Number) continue;
            // The editor keeps 8 and 16 bits unsigned: its number is the decimal text of one.
            const long long v = std::stoll(editor[k]);
            const long long most = key.editorWidth == 8 ? 255 : key.editorWidth == 16 ? 65535 : 2147483647;
            EXPECT_TRUE(v <= most && (key.editorWidth == 32 || v >= 0)) << key.key << "=" << v;
        }
    }
}

}  // namespace
}  // namespace rv::test
