// An equipment type of the master list: three numbers and three texts.
#pragma once

#include "model/NamedRecord.h"

#include <string>
#include <string_view>

// Held by G_aEquDataM. Numbers "eqid", "kindid" and "type" by name (without letter
// case); another name reads as -1 and is never written.
class QbEquDataM : public model_detail::NamedIntRecord<3> {
public:
    QbEquDataM();
    ~QbEquDataM() override = default;

    virtual bool init();
    void initData();

    [[nodiscard]] std::string getEqName() const { return m_name; }
    // A sprite-frame name of the equipment sheet.
    [[nodiscard]] std::string getEqPic() const { return m_picture; }
    // "0" for every skill kind, else skill kinds joined by "-".
    [[nodiscard]] std::string getCanList() const { return m_canList; }

    // The master text: "eqid", "kindid", "type", name, picture, can-use list, "_"-joined.
    // Reading needs 6 items: 0, or -1 with nothing changed.
    [[nodiscard]] int readDataFromString(std::string_view text);
    [[nodiscard]] std::string genSaveString() const;
    // Stores the text, locally encoded, under the activity's key "QBRDM<eqid>": a prefix
    // of its own, so a master entry never overwrites the owned item "QBRD<eaid>".
    int saveEquData() const;

private:
    std::string m_name;
    std::string m_picture;
    std::string m_canList;
};
