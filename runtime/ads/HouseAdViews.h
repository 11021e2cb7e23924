#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/TextField.h"

namespace rt {

// The looks of the desktop's house ads, built with the display tree for a stage of w x h pixels.
namespace house_ad_views {

inline constexpr const char* kSplashName = "houseSplash";
inline constexpr const char* kVideoName = "houseVideo";
inline constexpr const char* kCountdownName = "countdown";
inline constexpr const char* kCloseButton = "btnClose";
inline constexpr const char* kToastName = "houseToast";
inline constexpr const char* kToastTextName = "toastText";

// A full-stage splash; it takes every tap meant for what lies beneath.
std::shared_ptr<DisplayContainer> splash(double w, double h);

// A full-stage rewarded video: a panel, the countdown text (named kCountdownName) and the round close
// button (a container named kCloseButton, hit only on its round face).
struct Video {
  std::shared_ptr<DisplayContainer> root;
  std::shared_ptr<TextField> countdown;
  std::shared_ptr<DisplayContainer> close;
};
Video video(double w, double h, uint32_t remainingMs);
// "Reward in N" with N the remaining whole seconds rounded up; "Reward earned!" at 0.
std::string countdownText(uint32_t remainingMs);

// A toast: white text on a rounded dark box, centred near the bottom, wrapped to most of the stage's
// width; it never takes a tap.
std::shared_ptr<DisplayContainer> toast(const std::string& text, double w, double h);

}  // namespace house_ad_views

}  // namespace rt
