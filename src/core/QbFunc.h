// The game's shared services: slots, tables, settings, envelope, text, layout, audio, pictures, records.
#pragma once

#include <string>

class QbRoleData;

class QbFunc {
public:
    // ---- core services (defined in src/core) ----

    // ---- end of core services ----

    // ---- records and role helpers (defined in src/model; core never calls them) ----

    // ---- end of records and role helpers ----
};
