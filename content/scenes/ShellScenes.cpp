/*
 * Gathers the scenes' own registration functions behind one call; a new scene needs its line here
 * to join them.
 */
#include "content/scenes/ShellScenes.h"

#include "content/scenes/Buffet.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/Home.h"
#include "content/scenes/Redar.h"
#include "content/scenes/Start.h"

namespace content {

void RegisterShellScenes() {
    RegisterStart();
    RegisterHome();
    RegisterGamePlay();
    RegisterBuffet();
    RegisterRedar();
}

}  // namespace content
