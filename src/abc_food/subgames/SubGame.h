#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "subgames/Props.h"
#include "runtime/events/EventDispatcher.h"

// The base of every mini-game: an event source (not a display object) built on the root clip of the game's
// own package. A game sends rt::Event::COMPLETE when it is won and QUIT when it asks to be closed without a
// win. The host page builds a game only through make() (or create() by class name), which runs, in order:
// the subclass constructor (the game's own variant settings; the base has already stored `view` and an
// empty `posInfo`), then init(), then postInit(). Nothing else touches the game before make() returns.
//
// Obligation of every game: once isDestroyed is set, every step it deferred (delayed call, tween end, sound
// end, timer, frame callback, later event) does nothing. Deferred steps made with rt::slot(&Game::m, this)
// are dropped once the game object is gone; a game that outlives destroy() checks isDestroyed.
class SubGame : public rt::EventDispatcher {
 public:
  static constexpr const char* QUIT = "Quit";

  // Saved display properties of one object.
  using PosInfo = ::PosInfo;

  using Factory = std::function<std::shared_ptr<SubGame>(std::shared_ptr<rt::MovieClip> view)>;

  // Builds a game of class T on `view` with the construction order above; extra arguments go to T's
  // constructor after the clip.
  template <class T, class... A>
  static std::shared_ptr<T> make(std::shared_ptr<rt::MovieClip> view, A&&... args) {
    auto game = std::make_shared<T>(std::move(view), std::forward<A>(args)...);
    static_cast<SubGame&>(*game).init();
    static_cast<SubGame&>(*game).postInit();
    return game;
  }

  // Makes the class known under the name a catalogue entry's `def` gives ("EatGame"); a later definition
  // under the same name replaces the earlier one. Two parts' games that share a class name (each part's
  // "HideAndSeek") are told apart by the entry's package: a definition with `package` serves only the entry
  // of that package, and is found before one without.
  static void define(const std::string& className, Factory factory, const std::string& package = "");
  template <class T>
  static void define(const std::string& className, const std::string& package = "") {
    define(
        className,
        [](std::shared_ptr<rt::MovieClip> view) -> std::shared_ptr<SubGame> { return make<T>(std::move(view)); },
        package);
  }
  // A new game of a defined class on `view` (for the catalogue entry of `package`, when given); null, with a
  // log line naming the class, for an unknown class or a missing clip.
  static std::shared_ptr<SubGame> create(const std::string& className, std::shared_ptr<rt::MovieClip> view,
                                         const std::string& package = "");

  explicit SubGame(std::shared_ptr<rt::MovieClip> view);
  ~SubGame() override;

  // Called once by the host when play begins; every game overrides it to start its intro, voice and play.
  virtual void onStart() {}
  // Stops the idle prompt, empties `view` and sets isDestroyed. A game overrides it to stop its own sounds,
  // tweens, timers and listeners, and calls the base.
  virtual void destroy();

  bool destroyed() const { return isDestroyed; }
  const std::shared_ptr<rt::MovieClip>& getView() const { return view; }

 protected:
  // A game builds itself from `view` here.
  virtual void init() {}
  // The game's construction steps that follow init.
  virtual void postInit() {}
  // An empty hook; no game gives it a body.
  virtual void layout(const nlohmann::json& record = nullptr) { (void)record; }

  // posInfo under each object's instance name becomes its current x, y, scaleX, scaleY, rotation, alpha
  // (a later save replaces an earlier one). Takes raw or shared pointers; null objects are skipped.
  template <class... O>
  void saveInfo(const O&... objects) {
    (saveOne(objects), ...);
  }
  void saveOne(const rt::DisplayObject* object);
  template <class T>
  void saveOne(const std::shared_ptr<T>& object) {
    saveOne(static_cast<const rt::DisplayObject*>(object.get()));
  }

  // For each key: "d" + name adds the value to the property `name` (dx -200 moves 200 px left); any other
  // key sets the property of that name (alpha, visible, scaleX...). Booleans count as 0/1. An unknown
  // property, a non-numeric value or a null object is logged and skipped.
  void setProps(rt::DisplayObject* object, const nlohmann::json& props);

  // Sends the completion event (the game is won).
  void taskComplete();

  std::shared_ptr<rt::MovieClip> view;
  std::map<std::string, PosInfo> posInfo;
  bool isDestroyed = false;
};
