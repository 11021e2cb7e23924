#pragma once
#include <cstdint>
#include <memory>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Slot.h"

namespace rt {

// Shows one container on top of the stage for a time, then removes it and calls onEnd (no payload).
// The container stays the stage's topmost child while it shows, so a page added later cannot cover it.
// Time follows rt::Clock and is checked on ENTER_FRAME, so it runs with or without a stage; without one
// nothing is drawn. show() replaces what showed before without calling the earlier onEnd; hide() and
// destroying the overlay remove the container at once, and onEnd is then never called.
class TimedOverlay : public Object {
 public:
  TimedOverlay() = default;
  ~TimedOverlay() override;
  TimedOverlay(const TimedOverlay&) = delete;
  TimedOverlay& operator=(const TimedOverlay&) = delete;

  void show(const std::shared_ptr<Stage>& stage, std::shared_ptr<DisplayContainer> content, uint32_t ms,
            Slot onEnd = {});
  void hide();
  bool showing() const { return content_ != nullptr; }
  // What shows, or null.
  const std::shared_ptr<DisplayContainer>& content() const { return content_; }

 private:
  void onFrame();

  std::shared_ptr<DisplayContainer> content_;
  uint32_t start_ = 0;
  uint32_t ms_ = 0;
  Slot onEnd_;
};

// Takes `o` out of its parent, if it has one.
void detachFromParent(const std::shared_ptr<DisplayObject>& o);

}  // namespace rt
