// Fuzz target: the army sync applier takes any reply of 22 or more fields without a crash or a read past
// the end, keeps the account's credentials, and ends applied or with no role list.
#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "fuzz/RecordFuzz.h"
#include "home/ArmySyncApply.h"
#include "model/GlobalArrays.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    shQbEvn.initData();
    shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
    shQbEvn.setStringForKey("ARMY_PASS", "Ab1z");
    QbFunc::initGInt();
    QbFunc::initGString();
    QbFunc::setGString(StringSlot::DiamondList, "kept");
    resetGlobalArrays();

    // The input is the command's fields after the code and the message, filled up to the 22
    // fields a success reply has before the applier is reached.
    std::string reply = "0^m^" + std::string(reinterpret_cast<const char*>(data), size);
    while (FieldList(reply, '^', FieldList::EmptyLast::Drop).size() < 22)
        reply += "^x";
    const FieldList fields(reply, '^', FieldList::EmptyLast::Drop);
    const ArmySyncApplied applied = applyArmySyncFields(fields);

    require(applied.status == 0 || applied.status == -12);
    require(applied.status == 0 || fields.text(16).empty());
    require(shQbEvn.getStringForKey("ARMY_EMAIL") == "me@x.example");
    require(shQbEvn.getStringForKey("ARMY_PASS") == "Ab1z");
    const std::string diamonds = QbFunc::getGString(StringSlot::DiamondList);
    require(diamonds == "kept" || diamonds == fields.text(21));
    // Without a role list the lists after it are not read.
    require(applied.status == 0 || (G_aCityData.empty() && G_aOreDataM.empty()));
    resetGlobalArrays();
    return 0;
}
