// One ore kind of the master list, with the number the army owns.
#pragma once

#include "model/NamedRecord.h"

#include <string>
#include <string_view>

// Held by G_aOreDataM. Seven text fields read and written by name or number (the
// base's getIntValueByName, getStringValueByName, set* and plusValueBy*).
class QbOre : public model_detail::NamedTextRecord<7> {
public:
    static constexpr int kFieldCount = kSize;

    QbOre();
    ~QbOre() override = default;

    virtual bool init();
    void initData();

    [[nodiscard]] int getNum() const { return m_num; }
    void setNum(int n) { m_num = n; }
    int plusNum(int delta);

    // "or_id", "or_name", "or_comment", "or_pic", "or_price1", "or_price2", "needver",
    // "_"-joined; the count is not touched. 0; -1 for fewer than 7 items.
    [[nodiscard]] int readDataFromString(std::string_view text);

private:
    int m_num = 0;
};
