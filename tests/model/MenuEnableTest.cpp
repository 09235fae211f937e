// Enabling a whole menu leaves the reserved items 7777 to 7780 alone.
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "platform/AutoreleasePool.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Builds a menu whose tags sit just inside and just outside both ends of the reserved range,
// switches it off, on and off again, and checks the items after each switch; follows pairs with
// tags by index.
TEST(MenuEnableTest, ReservedTagsKeepTheirStateOthersFollow)
{
    const int tags[] = { 7776, 7777, 7778, 7780, 7781, -1 };
    const bool follows[] = { true, false, false, false, true, true };
    platform::RefPtr<platform::Menu> menu(platform::Menu::create());
    std::vector<platform::MenuItem*> items;
    for (int tag : tags) {
        platform::MenuItem* item = platform::MenuItem::create();
        item->setTag(tag);
        menu->addChild(item);
        items.push_back(item);
    }
    // Once the pool is drained, only the menu's child references keep the raw pointers in items
    // valid.
    platform::AutoreleasePool::getInstance().clear();
    for (bool enabled : { false, true, false }) {
        QbFunc::setMenuChildrenEnable(menu.get(), enabled);
        EXPECT_EQ(menu->isEnabled(), enabled);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->isEnabled(), follows[i] ? enabled : true) << tags[i];
    }
    // A null menu must be tolerated.
    QbFunc::setMenuChildrenEnable(nullptr, true);
}

} // namespace
