// A tool or item the tool shop and the item shop offer.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// Lives in a shop's list until its next page is loaded.
class QbTool : public platform::Ref {
public:
    QbTool() = default;
    ~QbTool() override = default;

    virtual bool init();
    void releaseString() { }

    void setId(std::string_view text) { m_id = text; }
    void setName(std::string_view text) { m_name = text; }
    void setImage(std::string_view text) { m_image = text; }
    // The full comment is the text; the short one its part before the first ".".
    void setComment(std::string_view text);
    [[nodiscard]] std::string getId() const { return m_id; }
    [[nodiscard]] std::string getName() const { return m_name; }
    [[nodiscard]] std::string getImage() const { return m_image; }
    [[nodiscard]] std::string getCommentS() const { return m_commentShort; }
    [[nodiscard]] std::string getCommentD() const { return m_commentFull; }

    // id, name, number 2, price, image, comment, single flag, number 7, "_"-joined.
    // 0; -1 for fewer than 8 items with nothing changed.
    [[nodiscard]] int readSaveDataFromString(std::string_view text);

    int m_nNumber2 = 0; // carried for the shops
    int m_nPrice = 0;
    int m_nSingle = 0; // 1: one at a time (the quantity dialog allows 1, else 99)
    int m_nNumber7 = 0; // carried for the shops

private:
    std::string m_id;
    std::string m_name;
    std::string m_image;
    std::string m_commentShort;
    std::string m_commentFull;
};
