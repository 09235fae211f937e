// Fuzz target: the city reader must refuse without change, or read a city whose save text reads back the
// same.
#include "fuzz/RecordFuzz.h"
#include "model/QbCityData.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

// Follows one fresh record through the reader and branches on its result code. A refused text is
// judged by a field planted beforehand, an accepted one by saving, reloading and saving again,
// then by name lookups and a numeric add.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    auto* city = new QbCityData();
    city->setStringValueByName("ct_id", "kept");
    int result = city->readDataFromString(text);
    require(result == 0 || result == -1);
    if (result != 0) {
        require(city->getStringValueByName("ct_id") == "kept");
    } else {
        std::string saved = city->genSaveString();
        auto* copy = new QbCityData();
        require(copy->readDataFromString(saved) == 0);
        // Saved text is compared with saved text, not with the input, so an input the writer would
        // spell differently still passes.
        require(copy->genSaveString() == saved);
        copy->release();
        // Languages 0, 2 and 4 all expect ct_name_t.
        for (int language = 0; language <= 4; ++language) {
            const char* field = language == 1 ? "ct_name_s" : language == 3 ? "ct_name_j" : "ct_name_t";
            require(city->getCityNameWithLang(language) == city->getStringValueByName(field));
        }
        city->plusValueByName("ct_p10", 1);
    }
    city->release();
    return 0;
}
