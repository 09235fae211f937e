// The event log's rows from a page text: formats, buttons, skipped and extra records, escaping, layout 42.
#include "screens/EventLogRows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A standard record: names, sort, done flag, the four integers and the disable flag.
std::string record(
    const std::string& name, int sort, int done = 0, int disabled = 0, const std::string& key = "k")
{
    // Thirteen fields, counted from 0: done is field 4, sort 5 and the disable flag 10. The four
    // integers equal their own field numbers, 6 to 9, so a markup ending in "8 9" tells which
    // fields were read.
    return name + "_" + key + "_Foe_where_" + std::to_string(done) + "_" + std::to_string(sort) + "_6_7_8_9_"
        + std::to_string(disabled) + "_extra_12";
}

std::string joined(const std::vector<std::string>& records)
{
    std::string text;
    for (const std::string& r : records)
        text += (text.empty() ? "" : "#") + r;
    return text;
}

EventLogFormats formats()
{
    EventLogFormats f;
    // Each format starts with its own letters, so the markup alone tells which one was chosen. Of
    // the six home and city formats, just home 0 and 2 take integers after the names.
    f.home[0] = "H0 %s %s %s %d %d";
    f.home[1] = "H1 %s %s %s";
    f.home[2] = "H2 %s %s %s %d %d";
    f.homeDone = " done";
    f.city[0] = "C0 %s %s %s";
    f.city[1] = "C1 %s %s %s";
    f.city[2] = "C2 %s %s %s";
    f.cityDone = " city-done";
    f.layout42 = "L %s %s %s %s %d";
    return f;
}

} // namespace

TEST(EventLogRowsTest, FormatFollowsCityAndSort)
{
    struct Case {
        int city, sort, done;
        const char* markup;
    };
    // City 0 picks the home formats, city 3 the city ones. Sorts 0 and 1 have a format each; 5 and
    // -2 both land on the third.
    const Case cases[] = {
        { 0, 0, 0, "H0 Me Foe where 6 7" },
        { 0, 1, 0, "H1 Me Foe where" },
        { 0, 5, 1, "H2 Me Foe where 8 9 done" },
        { 3, 0, 0, "C0 Me Foe where" },
        { 3, 1, 1, "C1 Me Foe where city-done" },
        { 3, -2, 0, "C2 Me Foe where" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const std::vector<EventLogRow> rows
            = readEventLogRows(record("Me", c.sort, c.done), 31, c.city, formats());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].markup, c.markup);
        EXPECT_EQ(rows[0].showButton, c.done != 1);
    }
}

TEST(EventLogRowsTest, RecordsAreCheckedBoundedAndEscaped)
{
    const std::string longKey(300, 'k');
    std::string twelveFields = record("Short", 0);
    // Cutting the final "_12" leaves the record one field short of thirteen, so it must be skipped
    // like "a_b".
    twelveFields.resize(twelveFields.rfind('_')); // no field 12
    // Of the eight pieces two are short, which leaves six records for five rows.
    const std::vector<EventLogRow> rows = readEventLogRows(
        joined({ record("<b>Bold&</b>", 1, 0, 1, longKey), twelveFields, "a_b", record("R2", 1),
            record("R3", 1), record("R4", 1), record("R5", 1), record("Sixth", 1) }),
        41, 0, formats());
    ASSERT_EQ(rows.size(), 5u) << "short pieces leave no gap; the sixth record is dropped";
    EXPECT_EQ(rows[0].markup, "H1 &lt;b&gt;Bold&amp;&lt;/b&gt; Foe where");
    // The disable flag greys the button without hiding it; done is 0 here, so the button stays
    // shown.
    EXPECT_FALSE(rows[0].buttonEnabled);
    EXPECT_TRUE(rows[0].showButton);
    EXPECT_EQ(rows[0].targetKey, longKey) << "kept whole";
    EXPECT_EQ(rows[0].targetName, "Foe");
    EXPECT_EQ(rows[0].targetExtra, "extra");
    EXPECT_EQ(rows[1].markup, "H1 R2 Foe where");
    EXPECT_TRUE(rows[1].buttonEnabled);
    EXPECT_EQ(rows[4].markup, "H1 R5 Foe where");
    EXPECT_TRUE(readEventLogRows("", 31, 0, formats()).empty());
}

TEST(EventLogRowsTest, LayoutFortyTwoRowsSurviveOnlyBelowTheStandardOnes)
{
    // Two layout-42 records around one standard record (which also passes as a layout-42 one).
    const std::string text = joined({ "a_x_b_c_4_x_d", record("Std", 1), "e_x_f_g_5_x_h" });
    // The layout-42 pass fills rows 0 to 2 from fields 0, 6, 2, 3 and 4 of the three records. The
    // standard pass then puts its single match into row 0, so the row of "a" is lost while rows 1
    // and 2 stay.
    const std::vector<EventLogRow> rows = readEventLogRows(text, 42, 0, formats());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].markup, "H1 Std Foe where"); // the standard pass took row 0 back
    EXPECT_FALSE(rows[0].layout42);
    EXPECT_EQ(rows[1].markup, "L Std 6 Foe where 0"); // the standard record's own layout-42 row
    EXPECT_TRUE(rows[1].layout42);
    EXPECT_FALSE(rows[1].showButton);
    EXPECT_EQ(rows[2].markup, "L e h f g 5");
    // Other kinds have no layout-42 pass.
    EXPECT_EQ(readEventLogRows(text, 31, 0, formats()).size(), 1u);
}
