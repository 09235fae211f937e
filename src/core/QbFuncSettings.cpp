// The local save: its marker, the stored keys of a new save, and deleting it all but the policy flag.
#include "core/KeyBatch.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

bool QbFunc::isHaveSaveFile()
{
    return getBoolForKey("QbFileXmlSaved_ZOLB");
}

int QbFunc::createNewSaveFile(int)
{
    // A marker committed before the text would, after a kill in between, read as a broken save for good.
    KeyBatch batch;
    const bool keys = initEnvData() == 0;
    const bool saved = shQbEvn.saveEnvData() == 1;
    return keys && saved && batch.commit() ? 1 : 0;
}

int QbFunc::initEnvData()
{
    bool kept = setBoolForKey("QbFileXmlSaved_ZOLB", true) == 1;
    kept = setBoolForKey("QbPlayMusic_ZOLB", IsMusicOn()) == 1 && kept;
    kept = setBoolForKey("QbPlayEff_ZOLB", IsEffOn()) == 1 && kept;
    kept = setIntegerForKey("QbTipsShowed_ZOLB", 0) == 1 && kept;
    kept = setIntegerForKey("QbOnlineTipsShowed_ZOLB", 0) == 1 && kept;
    kept = setIntegerForKey("QbOnlineLittleHisShowed_ZOLB", 0) == 1 && kept;
    return kept ? 0 : -1;
}

int QbFunc::deleteSaveData(int)
{
    // One commit, so a kill cannot lose the policy agreement with the rest.
    KeyBatch batch;
    bool kept = setIntegerForKey("QB_MAX_VERSION_NO", 0) == 1;
    kept = clearAllKey() == 1 && kept;
    kept = setIntegerForKey("QB_AGREE_POLICY", getGInt(IntSlot::PolicyAgreed)) == 1 && kept;
    return batch.commit() && kept ? 1 : 0;
}

int QbFunc::flush()
{
    return 0;
}
