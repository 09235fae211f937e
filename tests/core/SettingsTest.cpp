// The settings store shQbEvn: the key rules, the save text, and the local save on the Java side.
#include "core/CoreFixture.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A save text of the given number of "#"-joined fields: "f0", "f1", ...
std::string fieldsText(int count)
{
    std::string text;
    // The first field goes without a separator, so a count of 3 gives "f0#f1#f2" and a count of 0
    // an empty text.
    for (int i = 0; i < count; ++i)
        text += (i ? "#f" : "f") + std::to_string(i);
    return text;
}

// shQbEvn outlives a single test, so it is reset on both sides of each one: before, so that no
// earlier values show, and after, so that none are left behind. Both resets fall between the
// set-up and the teardown of the base fixture.
class SettingsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        shQbEvn.init();
    }
    void TearDown() override
    {
        shQbEvn.init();
        CoreFixture::TearDown();
    }
};

TEST_F(SettingsTest, IntegersReadMinusOneWhenEmptyAndZeroForUnknownKeys)
{
    QbEnv env;
    // Reading stops at the first character that is no digit, so "7abc" gives 7 and "abc" gives 0.
    // 4294967297 is 2^32 + 1, whose low 32 bits are 1. Empty reads as -1, which keeps it apart
    // from a stored "0"; an unknown key reads as 0.
    struct Case {
        const char* stored; // nullptr: leave the value empty
        long expected;
    } cases[] = {
        { nullptr, -1 }, { "12", 12 }, { "-20", -20 }, { "7abc", 7 }, { "abc", 0 },
        { "4294967297", 1 }, // cut to 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(empty)");
        // Empties ARMY_LV again, so that no row reads the value of the row before it.
        env.initData();
        if (c.stored)
            env.setStringForKey("ARMY_LV", c.stored);
        EXPECT_EQ(env.getIntegerForKey("ARMY_LV"), c.expected);
    }
    EXPECT_EQ(env.getIntegerForKey("NO_SUCH_KEY"), 0);
    EXPECT_EQ(env.getStringForKey("NO_SUCH_KEY"), "");
    EXPECT_EQ(env.getIndexByName(nullptr), -1);
    env.setIntegerForKey("ARMY_LV", 12);
    EXPECT_EQ(env.getStringForKey("ARMY_LV"), "12");
    // Writing does not cut the number: all eleven digits are stored, although getIntegerForKey
    // would cut them to 32 bits when reading.
    env.setIntegerForKey("ARMY_P1", 99999999999L);
    EXPECT_EQ(env.getStringForKey("ARMY_P1"), "99999999999");
}

TEST_F(SettingsTest, PlusValueAddsToTheStoredNumber)
{
    QbEnv env;
    // An empty value counts as 0 here, not as the -1 that getIntegerForKey reports for it. The
    // last row starts at the largest 64-bit number and is held there instead of wrapping to a
    // negative one.
    struct Case {
        const char* before;
        long plus;
        const char* after;
    } cases[] = {
        { "", 50, "50" },
        { "-20", 50, "30" },
        { "5", -8, "-3" },
        { "x", 2, "2" },
        { "9223372036854775807", 1, "9223372036854775807" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        env.setStringForKey("ARMY_P1", c.before);
        env.plusValueByKey("ARMY_P1", c.plus);
        EXPECT_EQ(env.getStringForKey("ARMY_P1"), c.after);
    }
    // Neither call has a value it may change: the first key is unknown, and VER is a mark that
    // keeps its "200".
    env.plusValueByKey("NO_SUCH_KEY", 5);
    env.plusValueByKey("VER", 5);
    EXPECT_EQ(env.getStringForKey("VER"), "200");
}

TEST_F(SettingsTest, KeysMatchWithoutCaseAndTheMarksCannotBeSet)
{
    QbEnv env;
    env.setStringForKey("army_name", "Blue");
    EXPECT_EQ(env.getStringForKey("ARMY_NAME"), "Blue");
    EXPECT_EQ(env.getStringForKey("Army_Name"), "Blue");
    // The marks are matched without case as well, so "ver" is refused just as "VER" is.
    for (const char* mark : { "VER", "ver", "END" }) {
        SCOPED_TRACE(mark);
        env.setStringForKey(mark, "x");
        env.setIntegerForKey(mark, 1);
    }
    EXPECT_EQ(env.getStringForKey("VER"), "200");
    EXPECT_EQ(env.getStringForKey("END"), "END");
    // The table in order: the first, a few inner ones, the last settable one.
    struct Case {
        const char* key;
        int index;
    } cases[] = { { "VER", 0 }, { "ARMY_P1", 8 }, { "ARMY_P30", 37 }, { "QB_SUNCE_LT", 52 },
        { "QB_CITY_LV_12", 65 }, { "AM_OLDID1", 70 }, { "QB_BEIYONG_10", 76 }, { "END", 77 } };
    // An index is also the place of the value in the save text, where VER comes first and END
    // last. Moving a key in the table would make existing saves read into the wrong values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(env.getIndexByName(c.key), c.index);
    }
}

TEST_F(SettingsTest, SaveTextJoinsTheValuesAndReadsBackAsVersion236)
{
    QbEnv env;
    std::string fresh = env.genSaveStringEnv();
    // 77 separators join 78 values, from VER at index 0 to END at index 77.
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '#'), 77);
    EXPECT_EQ(fresh.substr(0, 4), "200#");
    EXPECT_EQ(fresh.substr(fresh.size() - 4), "#END");

    // Both ends are skipped because the marks refuse to be set. The others get "v1" to "v76", all
    // different, so two swapped fields would show in the comparison below.
    for (std::size_t i = 1; i + 1 < QbEnv::kValueCount; ++i)
        env.setStringForKey(std::string(QbEnv::keyAt(i)).c_str(), ("v" + std::to_string(i)).c_str());
    std::string saved = env.genSaveStringEnv();
    QbEnv back;
    ASSERT_EQ(back.readSaveDataFromStringEnv(saved.c_str()), 0);
    // Reading puts 236 into VER whatever the text held there; this one began with "200".
    EXPECT_EQ(back.getStringForKey("VER"), "236");
    // Starts at 1 because VER differs between the two stores by now.
    for (std::size_t i = 1; i < QbEnv::kValueCount; ++i) {
        SCOPED_TRACE(QbEnv::keyAt(i));
        EXPECT_EQ(back.getStringForKey(std::string(QbEnv::keyAt(i)).c_str()),
            env.getStringForKey(std::string(QbEnv::keyAt(i)).c_str()));
    }
}

TEST_F(SettingsTest, ShortTextIsRefusedWholeAndLongerTextIgnoresTheRest)
{
    QbEnv env;
    env.setStringForKey("ARMY_NAME", "kept");
    const std::string before = env.genSaveStringEnv();
    // A save needs 78 fields. fieldsText(77) ends at f76 and is one short; the same text with a
    // "#" after it has an empty 78th field and is refused too.
    for (const std::string& text : { fieldsText(77), fieldsText(1), std::string(), fieldsText(77) + "#" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(env.readSaveDataFromStringEnv(text.c_str()), -1);
        // Compares the whole store and not just the return code, so a text taken over in part
        // before its refusal would show.
        EXPECT_EQ(env.genSaveStringEnv(), before);
    }
    EXPECT_EQ(env.readSaveDataFromStringEnv(nullptr), -1);
    // Of the fields f0 to f79, the last two are dropped. END takes f77, so reading does not insist
    // on the word "END" in that place.
    ASSERT_EQ(env.readSaveDataFromStringEnv(fieldsText(80).c_str()), 0);
    EXPECT_EQ(env.getStringForKey("VER"), "236");
    EXPECT_EQ(env.getStringForKey("ARMY_NAME"), "f1");
    EXPECT_EQ(env.getStringForKey("END"), "f77");
}

TEST_F(SettingsTest, HashInAServerTextCannotShiftTheSavedFields)
{
    QbEnv env;
    env.setStringForKey("ARMY_HOMENAME", "Town#of#Hashes");
    env.setStringForKey("ARMY_NAME", "#");
    env.setIntegerForKey("ARMY_LV", 30);
    env.setStringForKey("AM_TOTALROLE", "12");
    EXPECT_EQ(env.getStringForKey("ARMY_HOMENAME"), "TownofHashes");
    std::string saved = env.genSaveStringEnv();
    // The "#" signs were dropped when the values were set. One left inside a value would add a
    // separator and move the fields after it by one.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '#'), 77);
    QbEnv back;
    ASSERT_EQ(back.readSaveDataFromStringEnv(saved.c_str()), 0);
    EXPECT_EQ(back.getStringForKey("ARMY_NAME"), "");
    EXPECT_EQ(back.getIntegerForKey("ARMY_LV"), 30);
    EXPECT_EQ(back.getIntegerForKey("AM_TOTALROLE"), 12);
    EXPECT_EQ(back.getStringForKey("END"), "END");
}

TEST_F(SettingsTest, SavedStoreReadsBackThroughTheJavaSide)
{
    activity();
    shQbEvn.setStringForKey("ARMY_NAME", "Blue Army");
    shQbEvn.setStringForKey("ARMY_PASS", "K12345678m");
    shQbEvn.setStringForKey("ARMY_EMAIL", "a@b.c");
    shQbEvn.setIntegerForKey("ARMY_P6", 420);
    const std::string saved = shQbEvn.genSaveStringEnv();
    EXPECT_EQ(shQbEvn.saveEnvData(), 1);
    // Stored encoded: neither the password nor the text in the clear.
    std::string stored = QbFunc::getStringForKey("QB_LINE_FIX");
    EXPECT_EQ(stored, QbFunc::encodeForLocal(saved));
    EXPECT_EQ(stored.find("K12345678m"), std::string::npos);

    // Reset first, so that the values checked below come from the stored text and not from memory.
    shQbEvn.init();
    ASSERT_EQ(shQbEvn.readSaveData(), 0);
    EXPECT_EQ(shQbEvn.getStringForKey("VER"), "236");
    // The first three characters are the version, "200" when saved and "236" after reading, so
    // both texts are compared from the fourth character on.
    EXPECT_EQ(shQbEvn.genSaveStringEnv().substr(3), saved.substr(3));
}

TEST_F(SettingsTest, MissingOrUnreadableStoredTextLeavesTheDefaults)
{
    activity();
    const std::string defaults = shQbEvn.genSaveStringEnv();
    EXPECT_EQ(shQbEvn.readSaveData(), -1);
    for (const std::string& stored :
        { std::string("Q==="), QbFunc::encodeForLocal(fieldsText(77)), std::string("not base64 at all") }) {
        SCOPED_TRACE(stored);
        // The middle text decodes well and is refused for its 77 fields alone.
        QbFunc::setStringForKey("QB_LINE_FIX", stored.c_str());
        EXPECT_EQ(shQbEvn.readSaveData(), -1);
        EXPECT_EQ(shQbEvn.genSaveStringEnv(), defaults);
    }
}

TEST_F(SettingsTest, SaveReadsBackOnlyWithTheKeyItWasWrittenWith)
{
    activity();
    shQbEvn.setStringForKey("ARMY_NAME", "Blue");
    ASSERT_EQ(shQbEvn.saveEnvData(), 1);
    // Held in a string of its own, because the key in slot 3 is replaced on the next line and has
    // to be put back later.
    const std::string key(QbFunc::getScramblerKey(3));
    ASSERT_TRUE(QbFunc::setScramblerKey(3, "AnotherKeyOfFortyLettersAndDigits0123456"));
    shQbEvn.init();
    const std::string defaults = shQbEvn.genSaveStringEnv();
    // Another key reads garbage, which is refused whole; the stored text stays for its key.
    EXPECT_EQ(shQbEvn.readSaveData(), -1);
    EXPECT_EQ(shQbEvn.genSaveStringEnv(), defaults);
    // The checks since the key was replaced are EXPECTs, which let the test run on, so the old key
    // is put back even when one of them fails.
    ASSERT_TRUE(QbFunc::setScramblerKey(3, key));
    ASSERT_EQ(shQbEvn.readSaveData(), 0);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Blue");
}

TEST_F(SettingsTest, NewSaveWritesTheMarkerAndDeletionKeepsOnlyThePolicyFlag)
{
    activity();
    EXPECT_FALSE(QbFunc::isHaveSaveFile());
    // The two flags get opposite values, so a save that mixed them up or wrote one fixed value for
    // both would show.
    QbFunc::bMusic = false;
    QbFunc::bEff = true;
    EXPECT_EQ(QbFunc::createNewSaveFile(0), 1);
    EXPECT_TRUE(QbFunc::isHaveSaveFile());
    EXPECT_FALSE(QbFunc::getBoolForKey("QbPlayMusic_ZOLB"));
    EXPECT_TRUE(QbFunc::getBoolForKey("QbPlayEff_ZOLB"));
    EXPECT_EQ(QbFunc::getStringForKey("QB_LINE_FIX"), QbFunc::encodeForLocal(shQbEvn.genSaveStringEnv()));
    EXPECT_EQ(QbFunc::flush(), 0);

    QbFunc::setIntegerForKey("QbOnlineTipsShowed_ZOLB", 4);
    // The agreement is set in its int slot alone, yet is read below under QB_AGREE_POLICY, so the
    // deletion itself has to write it into the emptied store. The tips count stands for the
    // settings that must go.
    QbFunc::setGInt(IntSlot::PolicyAgreed, 1);
    EXPECT_EQ(QbFunc::deleteSaveData(0), 1);
    EXPECT_FALSE(QbFunc::isHaveSaveFile());
    EXPECT_EQ(QbFunc::getIntegerForKey("QB_AGREE_POLICY"), 1);
    EXPECT_EQ(QbFunc::getIntegerForKey("QbOnlineTipsShowed_ZOLB"), 0);
    EXPECT_EQ(QbFunc::getStringForKey("QB_LINE_FIX"), "");
}

} // namespace
