// Writing a record's text into the activity's stored keys.
#pragma once

#include <string>

namespace model_detail {

// Encodes the text with the local save encoding and stores it under the key; the
// result is the activity call's.
int storeLocallyEncoded(const std::string& key, const std::string& text);
// The same with the request-body encoding.
int storeHttpEncoded(const std::string& key, const std::string& text);

} // namespace model_detail
