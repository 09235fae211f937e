// Enabling or disabling a whole menu, except its reserved items.
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

namespace {

// Items tagged 7777 to 7780 keep their own state (the screens' always-on buttons).
bool isReservedTag(int tag)
{
    return tag >= 7777 && tag <= 7780;
}

} // namespace

void QbFunc::setMenuChildrenEnable(platform::Menu* menu, bool enabled)
{
    if (menu == nullptr)
        return;
    // A snapshot holds every item for the walk, whatever the items' handlers do meanwhile.
    for (const platform::RefPtr<platform::Node>& child : menu->getChildrenSnapshot()) {
        auto* item = dynamic_cast<platform::MenuItem*>(child.get());
        if (item != nullptr && !isReservedTag(item->getTag()))
            item->setEnabled(enabled);
    }
    menu->setEnabled(enabled);
}
