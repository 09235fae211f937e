// The server record-list loaders, and emptying everything when the game ends.
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/RecordText.h"
#include "platform/Director.h"

#include <cstring>

namespace {

constexpr std::size_t kMinListBytes = 5;
constexpr std::size_t kMaxSkippedPieceBytes = 5;

constexpr int kEquipmentLoadedSlot = 43;
constexpr int kCitiesLoadedSlot = 57;
constexpr int kOreLoadedSlot = 62;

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

template <class T> int loadList(const char* text, RecordArray<T>& target, int loadedSlot)
{
    if (isShortList(text))
        return -1;
    target = readList<T>(text, [](T&) { return true; });
    if (loadedSlot >= 0)
        QbFunc::setGInt(loadedSlot, 1);
    return 0;
}

} // namespace

int QbFunc::readEquM(const char* text)
{
    return loadList(text, G_aEquDataM, kEquipmentLoadedSlot);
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
    return loadList(text, G_aCityData, kCitiesLoadedSlot);
}

int QbFunc::readOreM(const char* text)
{
    return loadList(text, G_aOreDataM, kOreLoadedSlot);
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

void QbFunc::endGame()
{
    platform::Director::getInstance()->end();
}
