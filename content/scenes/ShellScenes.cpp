#include "content/scenes/ShellScenes.h"

#include "content/scenes/Home.h"
#include "content/scenes/Start.h"

namespace content {

void RegisterShellScenes() {
    RegisterStart();
    RegisterHome();
}

}  // namespace content
