/*
 * Puts yes/no questions and warnings to the user, or stores them for other code to read and
 * answer, depending on the mode in one shared state. In MessageBox mode confirm() queues a task
 * that blocks in the SDL box and then queues the answer as a second task. In Pending mode the
 * request and its Slot wait in a deque until answer() takes the front one. Both ways end in
 * deliver().
 */
#include "runtime/window/Dialog.h"

#include <SDL.h>

#include <deque>

#include "runtime/app/MainQueue.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

constexpr int kYesButton = 1;
constexpr int kNoButton = 0;

struct Pending {
  DialogRequest request;
  Slot onAnswer;
};

struct State {
  Dialog::Mode mode = Dialog::Mode::Pending;
  std::deque<Pending> pending;
  std::vector<std::string> notices;
};

State& state() {
  static State s;
  return s;
}

void deliver(Slot onAnswer, bool yes) {
  MainQueue::instance().post([onAnswer = std::move(onAnswer), yes] { onAnswer(yes); });
}

// Blocks until the user picks a button; true for yes.
bool askWithMessageBox(const DialogRequest& r) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoButton, r.noText.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesButton, r.yesText.c_str()},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = SDL_GetKeyboardFocus();
  data.title = r.title.c_str();
  data.message = r.message.c_str();
  data.numbuttons = SDL_arraysize(buttons);
  data.buttons = buttons;
  // Neither button has the id -1, so a box closed without a choice compares as no.
  int picked = -1;
  if (SDL_ShowMessageBox(&data, &picked) != 0) {
    logWarning("Dialog", "cannot show \"", r.title, "\": ", SDL_GetError(), "; answering no");
    return false;
  }
  return picked == kYesButton;
}

}  // namespace

void Dialog::setMode(Mode mode) { state().mode = mode; }
Dialog::Mode Dialog::mode() { return state().mode; }

void Dialog::confirm(DialogRequest request, Slot onAnswer) {
  if (state().mode == Mode::Pending) {
    state().pending.push_back({std::move(request), std::move(onAnswer)});
    return;
  }
  // The mode was read above, not when this task runs: a later setMode() or reset() does not call
  // back a box already queued.
  MainQueue::instance().post([request = std::move(request), onAnswer = std::move(onAnswer)] {
    deliver(onAnswer, askWithMessageBox(request));
  });
}

void Dialog::inform(const std::string& title, const std::string& message) {
  if (state().mode == Mode::Pending) {
    state().notices.push_back(title + ": " + message);
    return;
  }
  MainQueue::instance().post([title, message] {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), SDL_GetKeyboardFocus()) != 0)
      logWarning("Dialog", "cannot show \"", title, "\": ", SDL_GetError());
  });
}

const std::vector<std::string>& Dialog::notices() { return state().notices; }

const DialogRequest* Dialog::open() {
  // The pointer leads into the deque: it stays valid while confirm() appends, and dangles once
  // answer() or reset() removes the entry.
  return state().pending.empty() ? nullptr : &state().pending.front().request;
}

size_t Dialog::pendingCount() { return state().pending.size(); }

bool Dialog::answer(bool yes) {
  auto& pending = state().pending;
  if (pending.empty()) return false;
  // Moved out first, because the pop destroys the entry. By the time the Slot runs, open() already
  // gives the next question.
  Slot onAnswer = std::move(pending.front().onAnswer);
  pending.pop_front();
  deliver(std::move(onAnswer), yes);
  return true;
}

void Dialog::reset() {
  // Answers already handed to the main queue are not in this deque and still arrive.
  state().pending.clear();
  state().notices.clear();
  state().mode = Mode::Pending;
}

}  // namespace rt
