#pragma once

namespace engine {
class Runtime;
}

namespace app {

/// Headless: stages each of the character's fifteen reactions and saves them mid-animation as
/// one contact sheet, out/endings.png. Returns 1 when nothing could be drawn or saved.
int RunEndingsDemo(engine::Runtime& runtime);

}  // namespace app
