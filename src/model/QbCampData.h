// One entry of the camp list: an id and a name.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// Held by G_aCampData, kept between openings of the camp list.
class QbCampData : public platform::Ref {
public:
    QbCampData() = default;
    ~QbCampData() override = default;

    virtual bool init();

    // id, name, "_"-joined. 0; -1 for fewer than 2 items with nothing changed.
    [[nodiscard]] int readDataFromString(std::string_view text);

    int m_nId = 0;
    std::string m_sName;
};
