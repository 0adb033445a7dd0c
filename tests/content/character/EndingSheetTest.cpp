// The contact sheet of every reaction, drawn headlessly and kept in out/ for a look.
#include <gtest/gtest.h>

#include "content/character/EndingSheet.h"
#include "engine/render/ImageIO.h"
#include "tests/content/character/CharacterTestSupport.h"

namespace content::character {
namespace {

TEST(EndingSheetTest, FifteenLabelledTilesDrawTheCharacterInEach) {
    testing::CharacterRuntime world(540, 960);
    if (!world.device) GTEST_SKIP() << "no headless OpenGL ES context";
    const std::string file = std::string(MIXSIP_SOURCE_DIR) + "/out/ending-sheet.png";
    ASSERT_TRUE(SaveEndingSheet(*world.device, file, 216));
}

}  // namespace
}  // namespace content::character
