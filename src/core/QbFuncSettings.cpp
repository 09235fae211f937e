// The local save: its marker, the stored keys of a new save, and deleting it all but the policy flag.
#include "core/QbEnv.h"
#include "core/QbFunc.h"

namespace {
constexpr int kPolicySlot = 0;
}

bool QbFunc::isHaveSaveFile()
{
    return getBoolForKey("QbFileXmlSaved_ZOLB");
}

int QbFunc::createNewSaveFile(int)
{
    initEnvData();
    return shQbEvn.saveEnvData();
}

int QbFunc::initEnvData()
{
    setBoolForKey("QbFileXmlSaved_ZOLB", true);
    setBoolForKey("QbPlayMusic_ZOLB", IsMusicOn());
    setBoolForKey("QbPlayEff_ZOLB", IsEffOn());
    setIntegerForKey("QbTipsShowed_ZOLB", 0);
    setIntegerForKey("QbOnlineTipsShowed_ZOLB", 0);
    setIntegerForKey("QbOnlineLittleHisShowed_ZOLB", 0);
    return 0;
}

int QbFunc::deleteSaveData(int)
{
    setIntegerForKey("QB_MAX_VERSION_NO", 0);
    clearAllKey();
    setIntegerForKey("QB_AGREE_POLICY", getGInt(kPolicySlot));
    return 1;
}

int QbFunc::flush()
{
    return 0;
}
