// The server record-list loaders, and emptying everything when the game ends.
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/RecordText.h"

#include <cstring>

namespace {

constexpr std::size_t kMinListBytes = 5;
constexpr std::size_t kMaxSkippedPieceBytes = 5;

// Reads every piece longer than 5 bytes into a new record; refused ones are dropped.
// `accept` may still turn a parsed record down (or finish it) before it is kept.
template <class T, class Accept> RecordArray<T> readList(const char* text, Accept accept)
{
    RecordArray<T> records;
    FieldCursor pieces = model_detail::itemCursor(model_detail::viewOf(text), '#');
    for (std::string_view piece; pieces.next(piece);) {
        if (piece.size() <= kMaxSkippedPieceBytes)
            continue;
        platform::RefPtr<T> record = makeRecord<T>();
        if (record->readDataFromString(piece) == 0 && accept(*record))
            records.push_back(std::move(record));
    }
    return records;
}

bool isShortList(const char* text)
{
    return text == nullptr || std::strlen(text) < kMinListBytes;
}

template <class T> int loadList(const char* text, RecordArray<T>& target, IntSlot loadedSlot)
{
    if (isShortList(text))
        return -1;
    target = readList<T>(text, [](T&) { return true; });
    QbFunc::setGInt(loadedSlot, 1);
    return 0;
}

} // namespace

int QbFunc::readEquM(const char* text)
{
    return loadList(text, G_aEquDataM, IntSlot::EquipmentTypesLoaded);
}

int QbFunc::readEquD(const char* text)
{
    if (isShortList(text))
        return -1;
    // An item is kept only with its type loaded, and remembers where that type is.
    G_aEquData = readList<QbEquData>(text, [](QbEquData& item) {
        int eqid = item.getValueByName("eqid");
        int typeIndex = eqid > 0 ? getEquMIndex(eqid) : -1;
        if (typeIndex < 0)
            return false;
        item.setEqIndex(typeIndex);
        return true;
    });
    return 0;
}

int QbFunc::readCityM(const char* text)
{
    return loadList(text, G_aCityData, IntSlot::CitiesLoaded);
}

int QbFunc::readOreM(const char* text)
{
    return loadList(text, G_aOreDataM, IntSlot::OreTypesLoaded);
}

void QbFunc::removeGArray()
{
    ReleaseAllResQB();
    releaseGString();
    resetGlobalArrays();
}

void QbFunc::releaseGString()
{
    initGString();
}
