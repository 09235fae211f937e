// The player's ore list: its request, the counts reply and the cells.
#include "screens/MyOreGoods.h"

#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "platform/Sprite.h"
#include "screens/ShopRequests.h"

#include <cmath>

namespace {

// Fills the shop frame with the player's ores. One reply rewrites the counts held in G_aOreDataM,
// and the record count and the cells are then read from that global array, so this object keeps no
// state of its own. The look at the end gives the frame its title, pressed cell picture and label
// places.
constexpr int kTitleRow = 234;
constexpr int kCountRow = 919;
constexpr float kPictureWidth = 32.0f;

} // namespace

const ExchangeCommand* MyOreGoods::listCommand() const
{
    return &shops::kMyOres;
}

QbFunc::RequestBody MyOreGoods::listRequest(int) const
{
    return shops::myOresRequest();
}

int MyOreGoods::countOnReply() const
{
    // Counts the ore kinds, not the ores owned, so an ore with a count of 0 still has a record.
    return static_cast<int>(G_aOreDataM.size());
}

bool MyOreGoods::applyList(const ExchangeReply& reply)
{
    // Field 2 is checked before anything is written, so a refused or short reply leaves the old
    // counts standing.
    if (!reply.ok() || !reply.fields.has(2))
        return false;
    (void)QbFunc::G_setOreNumFormString(reply.text(2).c_str());
    return true;
}

ShopGoods::Cell MyOreGoods::showCell(int record, platform::MenuItemSprite* cell)
{
    // The sign is tested first, because a negative record cast to size_t would become a huge
    // index.
    if (record < 0 || static_cast<std::size_t>(record) >= G_aOreDataM.size())
        return Cell::Empty;
    const QbOre& ore = *G_aOreDataM[static_cast<std::size_t>(record)];
    const float w = std::trunc(cell->getContentSize().width);
    const float h = std::trunc(cell->getContentSize().height);
    platform::Sprite* picture = ShopFrame::addCellPicture(cell, ore.getStringValueByName("or_pic"), 1.0f,
        { 0.5f, 1.0f }, { std::trunc(w / 2), std::trunc(h / 2) + 30 });
    // Every picture 32 wide; a missing or empty frame stays as it is.
    const float width = picture ? picture->getContentSize().width : 0.0f;
    // Guards the division. The scale is the same both ways, so a picture of 64 by 48 is shown at
    // 32 by 24.
    if (width > 0.0f)
        picture->setScale(kPictureWidth / width);
    ShopFrame::setCellText(cell, ShopFrame::kTagName, ore.getStringValueByName("or_name"));
    ShopFrame::setCellText(
        cell, ShopFrame::kTagPrice, QbFunc::formatChecked(QbFunc::getDataEnv(kCountRow), { ore.getNum() }));
    return Cell::Enabled;
}

ShopLook myOreLook()
{
    ShopLook look;
    look.titleRow = kTitleRow;
    look.titleDelta = -4.0f;
    look.titleRaise = -22.0f;
    look.closeCaptionDelta = 0.0f;
    look.closeCaptionRaise = 2.0f;
    look.cellPressed = "rolelongbtn.png";
    look.name = { true, 5.0f, { 255, 255, 102 }, { 0.0f, 1.0f }, ShopCellLabel::From::Start,
        ShopCellLabel::From::End, { 10.0f, -10.0f } };
    look.price = { true, 0.0f, { 53, 225, 207 }, { 0.5f, 1.0f }, ShopCellLabel::From::Middle,
        ShopCellLabel::From::Middle, { 0.0f, -40.0f } };
    look.comment.present = false;
    return look;
}
