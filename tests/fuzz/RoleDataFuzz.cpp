// Fuzz target: the role reader must hold on any text: refuse without change, or read a record that
// round-trips.
#include "fuzz/RecordFuzz.h"
#include "model/QbRoleData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    auto* role = new QbRoleData();
    role->setSkillList("before");
    std::string before = role->genSaveString();
    int result = role->readSaveDataFromString200(text);
    require(result == 0 || result == -1);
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
