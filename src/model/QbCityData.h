// The master record of one city: forty named text fields.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// Held by G_aCityData (city n at index n - 1). Every field is text; numbers are
// converted when read. Names match without letter case; a name outside the table
// reads as -1 or an empty text, and writes through it are ignored.
class QbCityData : public platform::Ref {
public:
    static constexpr int kFieldCount = 40;

    QbCityData() = default;
    ~QbCityData() override = default;

    virtual bool init();
    void initData();

    [[nodiscard]] int getIntValueByName(std::string_view name) const;
    [[nodiscard]] std::string getStringValueByName(std::string_view name) const;
    int setIntValueByName(std::string_view name, int value);
    void setStringValueByName(std::string_view name, std::string_view text);
    // The field becomes its number plus n; returns the new number (-1 outside the table).
    int plusValueByName(std::string_view name, int delta);
    int plusValueByNo(int index, int delta);

    // "ct_name_s" for language 1, "ct_name_j" for 3, "ct_name_t" for any other.
    [[nodiscard]] std::string getCityNameWithLang(int language) const;

    // The forty fields, "_"-joined. Reading takes 40 or more items, further ones ignored;
    // a text ending in "_" (its last field, "ct_mainrolelv", empty) is accepted with 39.
    // 0, or -1 for fewer items with nothing changed.
    [[nodiscard]] int readDataFromString(std::string_view text);
    [[nodiscard]] std::string genSaveString() const;
    // Stores the text, request-body encoded, under the activity's key "QBRC<ct_id>".
    int saveCityData() const;

private:
    std::string m_fields[kFieldCount];
};
