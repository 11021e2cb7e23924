/*
 * Keeps the table of game factories and the small services that games share. define() stores a
 * factory under class name and package, and create() looks it up and runs it on the clip; the rest
 * ends a game, saves or changes display properties and sends COMPLETE.
 */
#include "abc_food/subgames/SubGame.h"

#include "controller/OperatorHint.h"
#include "log.h"

namespace {

// Keyed by class name, then package ("" for a definition that serves every package).
using FactoryKey = std::pair<std::string, std::string>;

// A static inside the function is built on first use, so a definition made while other globals are
// being set up finds the table ready.
std::map<FactoryKey, SubGame::Factory>& factories() {
  static std::map<FactoryKey, SubGame::Factory> table;
  return table;
}

}  // namespace

void SubGame::define(const std::string& className, Factory factory, const std::string& package) {
  factories()[{className, package}] = std::move(factory);
}

std::shared_ptr<SubGame> SubGame::create(const std::string& className, std::shared_ptr<rt::MovieClip> view,
                                         const std::string& package) {
  auto found = factories().find({className, package});
  if (found == factories().end()) found = factories().find({className, ""});
  if (found == factories().end()) {
    logWarning("SubGame", "unknown game class", className);
    return nullptr;
  }
  if (!view) {
    logWarning("SubGame", "no clip to build the game on", className);
    return nullptr;
  }
  return found->second(std::move(view));
}

SubGame::SubGame(std::shared_ptr<rt::MovieClip> view) : view(std::move(view)) {}

SubGame::~SubGame() = default;

void SubGame::destroy() {
  OperatorHint::getInstance().stop();
  view.reset();
  isDestroyed = true;
}

void SubGame::saveOne(const rt::DisplayObject* object) {
  if (object != nullptr) posInfo[object->name()] = posOf(*object);
}

// The leading :: reaches the free function, which the member of the same name hides here.
void SubGame::setProps(rt::DisplayObject* object, const nlohmann::json& props) {
  ::setProps(object, props, demangledName(typeid(*this)));
}

void SubGame::taskComplete() { dispatchEvent(rt::Event(rt::Event::COMPLETE)); }
