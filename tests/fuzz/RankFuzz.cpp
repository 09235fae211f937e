// Fuzz target: the ranking entry reader either reads nine fields whole or leaves the record as it was.
#include "fuzz/RecordFuzz.h"
#include "model/QbRank.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* rank = new QbRank();
    rank->setName("before");
    rank->setNumPub(0, 77);
    const int result = rank->readSaveDataFromString(text);
    require(result == 0 || result == -1);
    if (result != 0)
        require(rank->getName() == "before" && rank->getNumPub(0) == 77);
    else
        require(rank->getId().size() + rank->getName().size() + rank->getComment().size() <= text.size());
    for (int i = -1; i <= 4; ++i)
        require(i >= 0 && i < 4 ? true : rank->getNumPub(i) == 0);
    rank->release();
    return 0;
}
