#pragma once

#include "tools/devserver/HttpLib.h"
#include "tools/devserver/ServerState.h"

namespace tools::devserver {

/// JSON commands under the control prefix, for tests and people: faults, latency, canned
/// replies, and reading or clearing the record. `GET /_control/` lists them. A malformed body or
/// an unknown command gets a 400 with {"error": ...}; the state is left as it was.
void AddControlRoutes(httplib::Server& server, ServerState& state);

}  // namespace tools::devserver
