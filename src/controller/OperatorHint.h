#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Stage.h"

// The idle prompt. While a game waits for the child (start() to stop()), 10000 ms of frame-clock time
// without a press or move anywhere on the stage play "FX_HINT_DO_STH" once; when it has finished the
// counting starts afresh. Any press or move sets the idle time back to 0. stop() silences a prompt that is
// playing, and no counting follows it.
//
// Sound goes through two functions that the sound controller provides (setSound). Until it does, a prompt
// plays nothing and completes on the next frame, as a sound that cannot play does.
class OperatorHint : public rt::Object {
 public:
  static constexpr const char* FX_HINT_DO_STH = "FX_HINT_DO_STH";
  static constexpr int32_t kIdleMs = 10000;

  // Plays a sound once and calls `onComplete` when it ends; stops a sound by id.
  using PlayFn = std::function<void(const std::string& id, const rt::Slot& onComplete)>;
  using StopFn = std::function<void(const std::string& id)>;

  enum class State { Idle, Counting, Prompting };

  static OperatorHint& getInstance();

  void setSound(PlayFn play, StopFn stop);
  // Watches the stage's presses and moves, in the capture phase so that nothing can hide one.
  void init(rt::Stage& stage);
  // Idle time 0, counting once per frame of the frame clock (again from 0 when already counting).
  void start();
  // Stops the prompt sound and the counting.
  void stop();

  int32_t idleTime() const { return idleTime_; }
  State state() const { return state_; }

 private:
  void onTick(nlohmann::json& payload);
  void onPointer();
  void prompt();
  void onPromptEnd(uint64_t generation);

  PlayFn play_;
  StopFn stop_;
  int32_t idleTime_ = 0;
  State state_ = State::Idle;
  uint64_t prompts_ = 0;  // a prompt's completion counts only for the latest prompt
};
