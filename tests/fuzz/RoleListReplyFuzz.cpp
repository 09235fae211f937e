// Fuzz target: any defence or reserve list reply places only defence records at their own positions and
// merges by role id.
#include "fuzz/RecordFuzz.h"
#include "model/GlobalArrays.h"
#include "screens/TeamEditing.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

using recordfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const team::RoleListReply reply = team::readRoleListReply(HomeExchange::readText(team::kDefList, text));
    if (reply.result != ExchangeResult::Success)
        require(reply.roles.empty() && reply.count == 0);
    const RoleArray read = team::readRoleTexts(reply.roles);

    // Every placed index is a defence record whose fight number is its position + 1.
    const team::PositionIndexes at = team::placeDefenceRoles(read);
    for (int pos = 0; pos < team::kPositions; ++pos) {
        const int index = at[static_cast<std::size_t>(pos)];
        if (index < 0)
            continue;
        require(static_cast<std::size_t>(index) < read.size());
        const QbRoleData& role = *read[static_cast<std::size_t>(index)];
        require(role.getValueByNo(QbRoleData::kFightFlag) == 2);
        require(role.getValueByNo(QbRoleData::kFightNo) == pos + 1);
    }

    // The merge keeps the list's distinct ids distinct and holds every id read.
    G_aRoleDataYobi.clear();
    for (int id : { 1, 2 }) {
        G_aRoleDataYobi.push_back(makeRecord<QbRoleData>());
        G_aRoleDataYobi.back()->setValueByName("m_nID", id);
    }
    team::mergeReserveRoles(read);
    std::set<int> listed;
    for (const auto& role : G_aRoleDataYobi) {
        require(role != nullptr);
        listed.insert(role->getValueByNo(QbRoleData::kID));
    }
    for (const auto& role : read)
        require(listed.count(role->getValueByNo(QbRoleData::kID)) == 1);
    require(G_aRoleDataYobi.size() <= 2 + read.size());
    G_aRoleDataYobi.clear();
    return 0;
}
