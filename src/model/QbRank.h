// One entry of the ranking lists: an army's identity, name, comment and six numbers.
#pragma once

#include "platform/Ref.h"

#include <array>
#include <string>
#include <string_view>

// The player and city ranking lists make one per entry of a rank reply, keep them in
// reply order and release them with the next page. Public numbers: 0 shown on the card,
// 1 the gold mark, 2 a state code, 3 the protection badge (player list); private 0 is
// the ranked value, private 1 is only stored. An index outside 0-3 (public) or 0-1
// (private) reads 0 and is not written.
class QbRank : public platform::Ref {
public:
    static constexpr int kPublicCount = 4;
    static constexpr int kPrivateCount = 2;
    // identity, name, public 0-3, private 0-1, comment
    static constexpr std::size_t kFieldCount = 9;

    QbRank() = default;
    ~QbRank() override = default;

    // Back to zeros and empty texts; true.
    bool init();
    void releaseString() { }

    // The nine "_"-separated fields; 0, or -1 for fewer fields with the record unchanged.
    // An empty last field is dropped by the split, so an entry with an empty comment
    // counts only eight. Fields after the ninth are ignored; numbers read like atoi.
    [[nodiscard]] int readSaveDataFromString(std::string_view text);

    void setNumPub(int index, int value);
    [[nodiscard]] int getNumPub(int index) const;
    void setNumPri(int index, int value);
    [[nodiscard]] int getNumPri(int index) const;

    void setId(std::string_view text) { m_sId = text; }
    void setName(std::string_view text) { m_sName = text; }
    void setComment(std::string_view text) { m_sComment = text; }
    [[nodiscard]] std::string getId() const { return m_sId; }
    [[nodiscard]] std::string getName() const { return m_sName; }
    [[nodiscard]] std::string getComment() const { return m_sComment; }

private:
    std::array<int, kPublicCount> m_aNumPub {};
    std::string m_sId;
    std::string m_sName;
    std::string m_sComment;
    std::array<int, kPrivateCount> m_aNumPri {};
};
