#include "ui/Loading.h"

#include "runtime/display/Stage.h"
#include "tests/src/ui/StartArtFixture.h"

using IntroHolder = StartArtFixture;

// The intro is drawn in design coordinates from the top-left corner of the centred design frame.
TEST_F(IntroHolder, PlacesTheDesignFrameOnTheStage) {
  auto holder = make<Loading>("Loading");
  ASSERT_TRUE(holder);
  h.stage().addChild(holder);
  struct Case {
    int w, h;
    double scale, x, y;
  };
  for (Case c : {Case{1920, 1080, 1, 0, 0}, Case{2400, 1080, 1, 240, 0}, Case{1024, 768, 1024.0 / 1920, 0, 96},
                 Case{960, 540, 0.5, 0, 0}}) {
    SCOPED_TRACE(c.w);
    h.stage().resize(c.w, c.h);
    EXPECT_DOUBLE_EQ(holder->scaleX(), c.scale);
    EXPECT_NEAR(holder->x(), c.x, 1e-9);
    EXPECT_NEAR(holder->y(), c.y, 1e-9);
  }
}
