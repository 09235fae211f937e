// Reading the event log's page text into rows: field counts checked first, player texts escaped, five rows at
// most.
#include "screens/EventLogRows.h"

#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "core/QbRichText.h"

namespace {

// Turns one page of event log text into at most five rows of ready markup and button data. Records
// are split into fields and skipped when too short, so the later field reads stay in range. Kind
// 42 makes two passes over the same records, the second writing over the rows of the first from
// the top. The formats are loaded beforehand and passed in, so reading a page looks up no data
// rows.
constexpr std::size_t kStandardFields = 13;
constexpr std::size_t kLayout42Fields = 7;
constexpr int kLayout42Kind = 42;

std::string shown(const FieldList& fields, std::size_t i)
{
    return QbRichText::escapeXmlText(fields.text(i));
}

std::string standardMarkup(const FieldList& f, int cityNo, const EventLogFormats& formats)
{
    const int sort = f.number(5);
    // Sorts other than 0 and 1, negative ones included, share form 2, which keeps the index inside
    // the three formats.
    const std::size_t form = sort == 0 ? 0 : sort == 1 ? 1 : 2;
    std::string text;
    // A city number other than 0 selects the city formats, which take three texts for every sort;
    // only home forms 0 and 2 add two numbers.
    if (cityNo != 0)
        text = QbFunc::formatChecked(formats.city[form], { shown(f, 0), shown(f, 2), shown(f, 3) });
    else if (form == 0)
        text = QbFunc::formatChecked(
            formats.home[0], { shown(f, 0), shown(f, 2), shown(f, 3), f.number(6), f.number(7) });
    else if (form == 1)
        text = QbFunc::formatChecked(formats.home[1], { shown(f, 0), shown(f, 2), shown(f, 3) });
    else
        text = QbFunc::formatChecked(
            formats.home[2], { shown(f, 0), shown(f, 2), shown(f, 3), f.number(8), f.number(9) });
    if (f.number(4) == 1)
        text += cityNo == 0 ? formats.homeDone : formats.cityDone;
    return text;
}

} // namespace

EventLogFormats EventLogFormats::fromDataRows()
{
    EventLogFormats formats;
    for (int i = 0; i < 3; ++i) {
        // i runs from 0 to 2, giving rows 1292 to 1294 for home and 925 to 927 for the city; the
        // done texts follow directly.
        formats.home[i] = QbFunc::getDataEnv(1292 + i);
        formats.city[i] = QbFunc::getDataEnv(925 + i);
    }
    formats.homeDone = QbFunc::getDataEnv(1295);
    formats.cityDone = QbFunc::getDataEnv(928);
    formats.layout42 = QbFunc::getDataEnv(929);
    return formats;
}

std::vector<EventLogRow> readEventLogRows(
    std::string_view pageText, int kind, int cityNo, const EventLogFormats& formats)
{
    std::vector<EventLogRow> rows;
    const FieldList pieces(pageText, '#', FieldList::EmptyLast::Drop);
    if (kind == kLayout42Kind) {
        for (const std::string& piece : pieces.items()) {
            if (rows.size() == kEventLogPageRows)
                break;
            const FieldList f(piece, '_', FieldList::EmptyLast::Drop);
            if (f.size() < kLayout42Fields)
                continue;
            EventLogRow row;
            row.layout42 = true;
            row.markup = QbFunc::formatChecked(
                formats.layout42, { shown(f, 0), shown(f, 6), shown(f, 2), shown(f, 3), f.number(4) });
            rows.push_back(std::move(row));
        }
    }
    // Counting restarts at 0 and advances only for accepted records. Three records of 13 fields
    // fill rows 0 to 2 in both passes, and the standard version stays.
    std::size_t next = 0;
    for (const std::string& piece : pieces.items()) {
        if (next == kEventLogPageRows)
            break;
        const FieldList f(piece, '_', FieldList::EmptyLast::Drop);
        if (f.size() < kStandardFields)
            continue;
        EventLogRow row;
        row.markup = standardMarkup(f, cityNo, formats);
        row.showButton = f.number(4) != 1;
        row.buttonEnabled = f.number(10) == 0;
        // The opponent's texts are stored as read, without the escaping that shown() applies, so
        // they are not ready for use as markup.
        row.targetKey = f.text(1);
        row.targetName = f.text(2);
        row.targetExtra = f.text(11);
        // The whole row is replaced, which also sets layout42 back to false.
        if (next < rows.size())
            rows[next] = std::move(row);
        else
            rows.push_back(std::move(row));
        ++next;
    }
    return rows;
}
