// The duel's fighter card: a background with the fighter's name, HP, MP, level and element, speed and luck.
#pragma once

#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <array>
#include <string>

// The duel makes two (its player's at the top left, the enemy's at the top right), fills
// the six labels and refreshes them; entering places the card by its placement codes and
// pops it in. A card whose layer cannot be made is not created.
class QbProfile : public platform::Layer {
public:
    static constexpr int kLabelCount = 6;

    // Made by create(background); the constructor is public for the shared creator only.
    QbProfile() = default;
    static QbProfile* create(const char* background);
    bool init() override;
    void onEnter() override;

    virtual platform::Menu* getMenuButton() const { return m_menu.get(); }
    virtual void setMenuButton(platform::Menu* menu) { m_menu = menu; }
    virtual platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    virtual void setSpriteBackGround(platform::Sprite* sprite) { m_background = sprite; }

    // Labels 0 name, 1 HP, 2 MP, 3 level and element, 4 speed, 5 luck; an index outside 0..5
    // does nothing.
    void setTextColor(int i, int r, int g, int b);
    void setContentText(int i, const std::string& text);
    void editText(int i, const std::string& text) { setContentText(i, text); }
    [[nodiscard]] std::string getText(int i) const;
    // Placement codes: X 0 left, 1 centre, 2 right; Y 0 top, 1 centre, 2 bottom.
    void setAlignX(int code) { m_nAlignX = code; }
    void setAlignY(int code) { m_nAlignY = code; }

protected:
    ~QbProfile() override = default;

private:
    void createTtf();

    platform::RefPtr<platform::Menu> m_menu;
    platform::RefPtr<platform::Sprite> m_background;
    std::array<platform::RefPtr<platform::Label>, kLabelCount> m_aLabel {};
    int m_nAlignX = 0;
    int m_nAlignY = 0;
    bool m_bPlaced = false;
};
