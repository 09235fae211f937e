// The foot bar: the name, icon and count of each of the five ores.
#pragma once

#include "platform/Geometry.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"

#include <array>
#include <string>

namespace platform {
class Label;
class Sprite;
} // namespace platform

// Item i is ore i of the army's ore array; an ore the array does not have shows 0. The bar
// keeps no counts of its own: each refresh reads the array again.
class QbFoot : public platform::Layer {
public:
    static constexpr int kItemCount = 5;

    static QbFoot* create(const char* picture);
    bool init() override;
    void onEnter() override;

    void setAlignX(int code) { m_alignX = code; }
    void setAlignY(int code) { m_alignY = code; }
    void setLeftSpace(int space) { m_leftSpace = space; }

    // One item when 0 <= item < 5 and below the number of ore records; else all five.
    void resetInfo(int item);
    void setText(int item, long number);
    void setText(int item, const char* text);
    void setTitle(int item, const char* text);
    void setTitleColor(int item, int r, int g, int b);
    void setTextColor(int item, int r, int g, int b);

    [[nodiscard]] platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    void setSpriteBackGround(platform::Sprite* background);
    [[nodiscard]] platform::Label* getTitleLabel(int item) const;
    [[nodiscard]] platform::Label* getValueLabel(int item) const;
    [[nodiscard]] std::string describe() const override { return describeAs("QbFoot"); }

private:
    void createTtf();
    void initBG();
    void setTtfPos();

    int m_alignX = 0;
    int m_alignY = 0;
    int m_leftSpace = 0;
    platform::RefPtr<platform::Sprite> m_background;
    std::array<platform::Color3B, kItemCount> m_titleColors {};
    std::array<platform::Color3B, kItemCount> m_valueColors {};
    std::array<platform::Label*, kItemCount> m_titles {};
    std::array<platform::Label*, kItemCount> m_values {};
    bool m_placed = false;
};
