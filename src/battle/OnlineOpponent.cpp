// The opponent team text read into enemy placements.
#include "battle/OnlineOpponent.h"

#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace battle {

namespace {

constexpr std::size_t kFullSectionFields = 51;
constexpr std::size_t kShortSectionFields = 6;
constexpr int kReplacementType = 3;
constexpr int kSlots = 5;

} // namespace

int vipMarkOfLevel(int level)
{
    return level < 100 ? 0 : level < 150 ? 1 : 2;
}

std::vector<int> skillIdList(std::string_view text)
{
    std::vector<int> ids;
    const FieldList pieces(text, '-', FieldList::EmptyLast::Drop);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        ids.push_back(pieces.number(i));
    return ids;
}

// Reads the sections in text order and drops unusable ones. The default enemy stands in only when
// the text has no role section; if every section is dropped the list comes back empty.
std::vector<OnlineEnemy> readOnlineOpponent(std::string_view teamText)
{
    std::vector<OnlineEnemy> enemies;
    const FieldList sections(teamText, '#', FieldList::EmptyLast::Drop);
    // Section 0 is the header and not counted; the empty test keeps the unsigned size from going
    // below 0.
    const int roleSections = sections.empty() ? 0 : static_cast<int>(sections.size()) - 1;
    if (roleSections == 0) {
        enemies.push_back(OnlineEnemy {});
        return enemies;
    }
    for (int i = 0; i < roleSections; ++i) {
        const std::string text = sections.text(static_cast<std::size_t>(i) + 1);
        const FieldList fields(text, '_', FieldList::EmptyLast::Drop);
        OnlineEnemy enemy;
        // Taken from the place in the text, so skipped sections leave gaps instead of shifting
        // later numbers.
        enemy.section = i;
        if (fields.size() >= kFullSectionFields) {
            platform::RefPtr<QbRoleData> record(new QbRoleData());
            // Gives up the creation reference so that the RefPtr is the one owner; a refused
            // record is then freed when the loop continues.
            record->release();
            if (record->readSaveDataFromString200(text) < 0)
                continue;
            enemy.form = OnlineEnemy::Form::Full;
            // A fight number of the lowest int must not wrap round to a slot.
            const long long fightNo = record->getValueByName("m_nFightNo");
            // Fight numbers 1 to 5 become slots 0 to 4; others become -1 and fall to the slot
            // check below.
            enemy.slot = fightNo >= 1 && fightNo <= kSlots ? static_cast<int>(fightNo - 1) : -1;
            enemy.level = record->getValueByName("m_nLevel");
            enemy.vipMark = record->getValueByName("vip_flag");
            enemy.skillIds = skillIdList(record->getSkillList());
            enemy.record = record;
        } else {
            if (fields.size() < kShortSectionFields)
                continue;
            enemy.form = OnlineEnemy::Form::Short;
            // With four role sections the first takes slot 3 and the next ones 0, 1 and 2. With
            // seven, the first would get slot 6 and is dropped below. The place counts full
            // sections too.
            enemy.slot = i == 0 ? roleSections - 1 : i - 1;
            enemy.name = fields.text(0);
            // The type passes through the range check before it is stored, since it later selects
            // a role table row. Field 3 is not read.
            enemy.type = QbFunc::getCanUseOldID(fields.number(1), kReplacementType);
            enemy.level = fields.number(2);
            enemy.value1 = fields.number(4);
            enemy.value2 = fields.number(5);
            enemy.vipMark = vipMarkOfLevel(enemy.level);
        }
        // Both forms pass here, so callers can index the five places with the slot unchecked.
        if (enemy.slot < 0 || enemy.slot >= kSlots)
            continue;
        enemies.push_back(std::move(enemy));
    }
    return enemies;
}

} // namespace battle
