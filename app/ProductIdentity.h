#pragma once

#include "engine/core/Application.h"

namespace app {

/// The product this program is, as the build names it.
engine::ApplicationIdentity ProductIdentity();

}  // namespace app
