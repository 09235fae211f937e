// Fuzz target: the event log's page reader keeps to five rows and lets no field's markup through.
#include "fuzz/RecordFuzz.h"
#include "screens/EventLogRows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using recordfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int kind = data[0] % 2 == 0 ? 42 : 31;
    const int city = data[1] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    // Formats without markup of their own: any "<" in a row came from a field unescaped.
    static const EventLogFormats formats = [] {
        EventLogFormats f;
        for (int i = 0; i < 3; ++i)
            f.home[i] = f.city[i] = "%s %s %s %d %d";
        f.home[1] = f.city[0] = f.city[1] = f.city[2] = "%s %s %s";
        f.homeDone = f.cityDone = " done";
        f.layout42 = "%s %s %s %s %d";
        return f;
    }();
    const std::vector<EventLogRow> rows = readEventLogRows(text, kind, city, formats);
    for (const EventLogRow& row : rows) {
        require(row.markup.find('<') == std::string::npos);
        require(row.targetKey.size() + row.targetName.size() + row.targetExtra.size() <= text.size());
        require(!row.layout42 || (!row.showButton && row.targetKey.empty()));
    }
    require(rows.size() <= kEventLogPageRows);
    return 0;
}
