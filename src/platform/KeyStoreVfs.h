// The key store's file layer, registered with SQLite once.
#pragma once

#include "platform/KeyStore.h"

namespace platform::detail {

// The name of SQLite's default file layer wrapped so that every write and sync
// runs KeyStore's file-call hook first; registered at the first call, never as
// the default. Null when it could not be registered.
const char* keyStoreVfsName();

} // namespace platform::detail
