// An item the equipment shop offers: fourteen numbers by name and five texts.
#pragma once

#include "model/NamedRecord.h"

#include <string>
#include <string_view>

// Built from one entry of the shop's list reply; lives in the shop's list. Names match
// without letter case; a name outside the table reads as -1 and is never written.
class QbEqu : public model_detail::NamedIntRecord<14> {
public:
    static constexpr int kValueCount = kSize;

    QbEqu();
    ~QbEqu() override = default;

    virtual bool init();
    void releaseString();

    // getValueByName and setValueByName; k from 0 ("eqid") to 13 ("mp"), -1 outside.
    [[nodiscard]] int getValueByIndex(int k) const { return getValueByNo(k); }

    void setName(std::string_view text) { m_name = text; }
    void setImage(std::string_view text) { m_image = text; }
    void setCanList(std::string_view text) { m_canList = text; }
    // The full comment is the text; the short one its part before the first "#".
    void setComment(std::string_view text);
    [[nodiscard]] std::string getName() const { return m_name; }
    [[nodiscard]] std::string getImage() const { return m_image; }
    [[nodiscard]] std::string getCommentS() const { return m_commentShort; }
    [[nodiscard]] std::string getCommentD() const { return m_commentFull; }
    // Numbers joined by "-" naming who may use the item, or "0".
    [[nodiscard]] std::string getCanList() const { return m_canList; }

    // The positive bonuses "a" to "mp", each in its language text (rows 1033 to 1042), ","-joined.
    [[nodiscard]] std::string getAblityPlusString() const;

    // A shop entry: 14 numbers, name, image, comment, can-use list, "_"-joined.
    // 0; -1 for fewer than 17 items (nothing changed); 17 items give an empty can-use list.
    [[nodiscard]] int readSaveDataFromString(std::string_view text);

private:
    std::string m_name;
    std::string m_image;
    std::string m_commentShort;
    std::string m_commentFull;
    std::string m_canList;
};
