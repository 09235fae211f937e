// The rows of one page of the event log, read from the page text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A page text is records joined by "#", fields by "_". Two row layouts:
// - standard (every kind): a record of 13 fields or more (field 12 is read with it;
//   shorter ones are skipped): its text from the format of the city and the record's sort
//   (field 5) with fields 0, 2 and 3, its revenge button (hidden when field 4 is 1, which
//   appends the done text instead; enabled only when field 10 is 0) and the opponent it
//   names (fields 1, 2 and 11);
// - layout 42 (kind 42 only): a record of 7 fields or more, its text from fields 0, 6, 2,
//   3 and 4, no button and no opponent.
// For kind 42 the layout-42 pass fills rows 0, 1, ... first, then the standard pass fills
// rows 0, 1, ... again with the standard records: so the standard rows come first, and a
// layout-42 row survives only beyond the last standard one. A page holds at most five
// rows; further records are dropped. The opponents' texts are kept whole in strings (not
// in fixed slots that would cut them), and every field shown is escaped before it goes
// into the row's markup, since other players write them.
struct EventLogRow {
    std::string markup;
    bool layout42 = false;
    bool showButton = false;
    bool buttonEnabled = false;
    std::string targetKey; // field 1
    std::string targetName; // field 2
    std::string targetExtra; // field 11
};

inline constexpr std::size_t kEventLogPageRows = 5;

// The row formats and suffixes (data rows 1292-1295 for the home ground, 925-928 for a
// city, 929 for layout 42).
struct EventLogFormats {
    std::string home[3]; // sort 0 (+ fields 6, 7), sort 1, other sorts (+ fields 8, 9)
    std::string homeDone;
    std::string city[3]; // sort 0, sort 1, other sorts
    std::string cityDone;
    std::string layout42; // fields 0, 6, 2, 3 and the integer of field 4
    [[nodiscard]] static EventLogFormats fromDataRows();
};

[[nodiscard]] std::vector<EventLogRow> readEventLogRows(
    std::string_view pageText, int kind, int cityNo, const EventLogFormats& formats);
