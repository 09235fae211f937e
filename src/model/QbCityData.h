// The master record of one city: forty named text fields.
#pragma once

#include "model/NamedRecord.h"

#include <string>
#include <string_view>

// Held by G_aCityData (city n at index n - 1). Forty text fields read and written by
// name or number (the base's getIntValueByName, getStringValueByName, set* and
// plusValueBy*); numbers are converted when read.
class QbCityData : public model_detail::NamedTextRecord<40> {
public:
    static constexpr int kFieldCount = kSize;

    QbCityData();
    ~QbCityData() override = default;

    virtual bool init();
    void initData();

    // "ct_name_s" for language 1, "ct_name_j" for 3, "ct_name_t" for any other.
    [[nodiscard]] std::string getCityNameWithLang(int language) const;

    // The forty fields, "_"-joined. Reading takes 40 or more items, further ones ignored;
    // a text ending in "_" (its last field, "ct_mainrolelv", empty) is accepted with 39.
    // 0, or -1 for fewer items with nothing changed.
    [[nodiscard]] int readDataFromString(std::string_view text);
    [[nodiscard]] std::string genSaveString() const;
    // Stores the text, request-body encoded, under the activity's key "QBRC<ct_id>".
    int saveCityData() const;
};
