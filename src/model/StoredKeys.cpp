// Storing record texts under the activity's keys.
#include "model/StoredKeys.h"

#include "core/QbFunc.h"

namespace model_detail {

int storeLocallyEncoded(const std::string& key, const std::string& text)
{
    return QbFunc::setStringForKey(key.c_str(), QbFunc::encodeForLocal(text).c_str());
}

int storeHttpEncoded(const std::string& key, const std::string& text)
{
    return QbFunc::setStringForKey(key.c_str(), QbFunc::encodeForHttp(text).c_str());
}

} // namespace model_detail
