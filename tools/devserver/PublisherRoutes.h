#pragma once

#include "tools/devserver/HttpLib.h"
#include "tools/devserver/ServerState.h"

namespace tools::devserver {

/// The publisher's endpoints: the warehouse's single and batch paths, the A/B gateway, the
/// ad-configuration documents and the connectivity probes. Requests to any other path (outside
/// the control prefix) are recorded and answered 404, so a wrong path in the game shows up.
void AddPublisherRoutes(httplib::Server& server, ServerState& state);

}  // namespace tools::devserver
