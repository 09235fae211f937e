// The equipment filter, its pages and the level-up texts.
#include "screens/EquListing.h"

#include "core/FieldList.h"
#include "model/GlobalArrays.h"

namespace equlist {

// Decides which owned items the equipment list shows and prepares the numbers and texts of its
// pages and level-up popup. Each item is matched to its type by a stored position, filtered by
// type, then given one state from the chosen item, its wearer and the type's can-list. The rows
// refer back to the global arrays by index, so they hold only while those arrays keep their order.
bool canListAdmits(std::string_view canList, int skillKind)
{
    if (canList == "0")
        return true;
    // Dashes around both strings let the first and last kinds match too: "1-12" becomes "-1-12-",
    // which contains "-12-" but not "-2-".
    const std::string haystack = "-" + std::string(canList) + "-";
    return haystack.find("-" + std::to_string(skillKind) + "-") != std::string::npos;
}

Listing buildListing(const Filter& filter)
{
    Listing listing;
    for (std::size_t i = 0; i < G_aEquData.size(); ++i) {
        const QbEquData* item = G_aEquData[i].get();
        const int typeIndex = item->getEqIndex();
        if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= G_aEquDataM.size())
            continue;
        const QbEquDataM* type = G_aEquDataM[static_cast<std::size_t>(typeIndex)].get();
        if (type->getValueByName("type") != filter.listType)
            continue;
        const int eaid = item->getValueByName("eaid");
        const int roleId = item->getValueByName("roleid");
        int state = Free;
        // The chosen item is tested first, so it stays listed even when another role wears it or
        // onlyUsable is set.
        if (filter.nowEquId > 0 && eaid == filter.nowEquId) {
            state = Chosen;
            // The row is not pushed yet, so the current size is the index it will get.
            listing.nowIndex = static_cast<int>(listing.rows.size());
        } else if (roleId >= 1 && roleId != filter.roleId) {
            state = OtherRole;
        } else if (!canListAdmits(type->getCanList(), filter.skillKind)) {
            state = NotForRole;
        }
        if (filter.onlyUsable && (state == OtherRole || state == NotForRole))
            continue;
        platform::RefPtr<QbEquIndex> row = makeRecord<QbEquIndex>();
        row->m_nEaID = eaid;
        row->m_nEqID = item->getValueByName("eqid");
        row->m_nDataIndex = static_cast<int>(i);
        row->m_nTypeIndex = typeIndex;
        row->m_nState = state;
        listing.rows.push_back(row);
    }
    return listing;
}

int pageCount(int count)
{
    // Division truncates toward zero: 0 items give -1 / 5 + 1 = 1 page, 5 give 1 and 6 give 2.
    return (count - 1) / kPageSize + 1;
}

bool hasNextPage(int count, int page)
{
    // Pages count from 1. With 6 items, page 1 has a successor (1 >= 1) and page 2 has none.
    return (count - 1) / kPageSize >= page;
}

template <std::size_t N> void readNumbers(std::string_view text, std::array<int, N>& out)
{
    const FieldList numbers(text, '_', FieldList::EmptyLast::Drop);
    for (std::size_t i = 0; i < N && i < numbers.size(); ++i)
        out[i] = numbers.number(i);
}
// The template body is visible only in this source file, so another array size needs its own
// instantiation here to link.
template void readNumbers<8>(std::string_view, std::array<int, 8>&);
template void readNumbers<10>(std::string_view, std::array<int, 10>&);

void readOldOreNeeds(std::string_view text, std::array<int, 8>& out)
{
    const FieldList records(text, '#', FieldList::EmptyLast::Drop);
    for (const std::string& record : records.items()) {
        const FieldList pair(record, '_');
        if (pair.size() < 2)
            continue;
        // The ore number is checked before it becomes an index. If an ore appears twice, the later
        // count wins.
        const int ore = pair.number(0);
        if (ore >= 1 && ore <= 8)
            out[static_cast<std::size_t>(ore - 1)] = pair.number(1);
    }
}

std::string joinFiveToALine(const std::vector<std::string>& pieces)
{
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The separator precedes its piece, so the sixth piece (i = 5) starts a new line and no
        // separator trails.
        if (i > 0)
            text += i % 5 == 0 ? "^" : ",";
        text += pieces[i];
    }
    return text;
}

int lvupMessageRow(int itemExp, int needExp, bool oreShort)
{
    if (itemExp < needExp)
        return 1088;
    return oreShort ? 1089 : 1087;
}

} // namespace equlist
