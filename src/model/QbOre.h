// One ore kind of the master list, with the number the army owns.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// Held by G_aOreDataM. Seven text fields by name (without letter case); a name
// outside the table reads as -1 or an empty text and is never written.
class QbOre : public platform::Ref {
public:
    static constexpr int kFieldCount = 7;

    QbOre() = default;
    ~QbOre() override = default;

    virtual bool init();
    void initData();

    [[nodiscard]] int getIntValueByName(std::string_view name) const;
    [[nodiscard]] std::string getStringValueByName(std::string_view name) const;
    int setIntValueByName(std::string_view name, int value);
    void setStringValueByName(std::string_view name, std::string_view text);
    int plusValueByName(std::string_view name, int delta);
    int plusValueByNo(int index, int delta);

    [[nodiscard]] int getNum() const { return m_num; }
    void setNum(int n) { m_num = n; }
    int plusNum(int delta);

    // "or_id", "or_name", "or_comment", "or_pic", "or_price1", "or_price2", "needver",
    // "_"-joined; the count is not touched. 0; -1 for fewer than 7 items.
    [[nodiscard]] int readDataFromString(std::string_view text);

private:
    std::string m_fields[kFieldCount];
    int m_num = 0;
};
