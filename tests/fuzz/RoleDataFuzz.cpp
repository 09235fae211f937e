// Fuzz target: the role reader must hold on any text: refuse without change, or read a record that
// round-trips, and read what the item list reads.
#include "fuzz/RecordFuzz.h"
#include "model/QbRoleData.h"
#include "model/RecordText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using recordfuzz::require;

namespace {

// The one-pass cursor reads the numbers FieldList's items give, for separators a number cannot
// hold and ones it can, keeping or dropping an empty last item.
void checkCursorNumbers(const std::string& text)
{
    for (char separator : { '_', '#', ' ', '-', '7' }) {
        for (auto last : { FieldList::EmptyLast::Keep, FieldList::EmptyLast::Drop }) {
            FieldList items(text, separator, last);
            std::vector<int> numbers(items.size() + 1);
            FieldCursor cursor(text, separator, last);
            require(cursor.readNumbers(numbers.data(), numbers.size()) == items.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                require(numbers[i] == items.number(i));
        }
    }
}

// What the role reader read before it had its own pass: the item list.
void checkAgainstItemList(const std::string& text, const QbRoleData& role, int result)
{
    FieldList items = model_detail::splitItems(text, '_');
    require(result == (items.size() < static_cast<std::size_t>(QbRoleData::kValueCount) ? -1 : 0));
    if (result != 0)
        return;
    for (int i = 0; i < QbRoleData::kValueCount; ++i)
        require(role.getValueByNo(i) == items.number(static_cast<std::size_t>(i)));
    require(role.getRegDate() == items.text(124));
    require(role.getSkillList() == items.text(125, "before"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    auto* role = new QbRoleData();
    role->setSkillList("before");
    std::string before = role->genSaveString();
    int result = role->readSaveDataFromString200(text);
    require(result == 0 || result == -1);
    checkAgainstItemList(text, *role, result);
    checkCursorNumbers(text);
    if (result != 0) {
        require(role->genSaveString() == before);
        require(role->getSkillList() == "before");
    } else {
        std::string saved = role->genSaveString();
        auto* copy = new QbRoleData();
        require(copy->readSaveDataFromString200(saved) == 0);
        require(copy->genSaveString() == saved);
        copy->release();
        std::string sums = role->getAblitySumString();
        require(std::count(sums.begin(), sums.end(), '_') == 10);
        std::string abilities = role->genAblityString();
        require(std::count(abilities.begin(), abilities.end(), '_') == 71);
    }
    role->release();
    return 0;
}
