#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/events/Slot.h"

namespace rt {

// A yes/no question to the user.
struct DialogRequest {
  std::string title;
  std::string message;
  std::string yesText;
  std::string noText;
};

// Confirmation dialogs. confirm() never answers synchronously: the answer (payload bool, true for yes)
// reaches onAnswer through rt::MainQueue, and not at all when its receiver is gone by then.
//
// In MessageBox mode (a run with a real display) the dialog is an SDL message box shown at the next drain
// of the main queue; Return picks yes, Escape or closing the box picks no, and a box that SDL cannot show
// is logged and answered no. In Pending mode (the default: headless runs and tests) dialogs wait in order
// of arrival; open() is the first one, and answer() answers it and lets the next one open.
class Dialog {
 public:
  enum class Mode { Pending, MessageBox };

  static void setMode(Mode mode);
  static Mode mode();

  static void confirm(DialogRequest request, Slot onAnswer);
  // A warning with one button that needs no answer. MessageBox mode: an SDL warning box at the next
  // drain (logged when SDL cannot show it). Pending mode: kept in notices() only.
  static void inform(const std::string& title, const std::string& message);
  // Pending mode: every warning given, oldest first.
  static const std::vector<std::string>& notices();

  // Pending mode: the open dialog, or null.
  static const DialogRequest* open();
  static size_t pendingCount();
  // Answers the open dialog through the main queue; false when none is open.
  static bool answer(bool yes);
  // Drops every pending dialog unanswered and every notice, and restores Pending mode (between tests).
  static void reset();
};

}  // namespace rt
