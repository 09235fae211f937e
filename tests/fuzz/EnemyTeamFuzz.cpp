// Fuzz target: the two enemy-team replies either change nothing (short) or leave at most the one team
// record, whatever their fields hold.
#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"
#include "home/EnemyTeamReply.h"
#include "model/GlobalArrays.h"
#include "platform/AutoreleasePool.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

namespace {

std::string handOverState()
{
    std::string text = std::to_string(G_aBossData.size());
    for (int slot : { 10, 26, 27, 28, 36, 59, 60, 61, 66 })
        text += "," + std::to_string(QbFunc::getGInt(static_cast<IntSlot>(slot)));
    for (int slot : { 7, 8, 9, 69, 70, 72, 73 })
        text += "," + QbFunc::getGString(static_cast<StringSlot>(slot));
    return text + "," + shQbEvn.genSaveStringEnv();
}

} // namespace

// The garrison reads the language table; start the core once, as the game does before any reply.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply = "0^" + std::string(reinterpret_cast<const char*>(data), size);
    const FieldList fields(reply, '^', FieldList::EmptyLast::Drop);
    for (EnemyTeamKind kind : { EnemyTeamKind::Army, EnemyTeamKind::City }) {
        resetGlobalArrays();
        QbFunc::initGInt();
        QbFunc::initGString();
        QbFunc::setGInt(IntSlot::BattleCity, 33);
        const std::string before = handOverState();
        const EnemyTeamApplied applied = applyEnemyTeamFields(kind, fields, 5);
        require(applied.applied == (fields.size() >= enemyTeamMinFields(kind)));
        if (!applied.applied)
            require(handOverState() == before);
        require(G_aBossData.size() == (applied.teamAdded ? 1u : 0u));
        require(!applied.applied
            || QbFunc::getGInt(IntSlot::BattleCity) == (kind == EnemyTeamKind::Army ? 5 : 33));
    }
    resetGlobalArrays();
    platform::AutoreleasePool::getInstance().clear();
    return 0;
}
