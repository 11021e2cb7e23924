#pragma once
#include "abc_animals/subgames/pinjianying/SilhouetteGame.h"
#include "subgames/FirstClip.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"

// A silhouette game (Game) on its package, started and past its intro.
template <class Game>
class SilhouetteFixture : public AnimalGameFixture<Game> {
 protected:
  using Base = AnimalGameFixture<Game>;
  // Longer than the intro.
  static constexpr double kIntroMs = 1500;
  // Longer than a placement's reaction (filling or sparkle).
  static constexpr double kPlaceMs = 800;

  std::shared_ptr<rt::MovieClip> animals() const { return Base::clip->template getChild<rt::MovieClip>("animals"); }
  std::shared_ptr<rt::MovieClip> tray() const { return Base::game->trayAnimal(); }
  rt::Point inAnimals(rt::Point p) const { return animals()->localToGlobal(p); }
  rt::Point targetPoint(int id) const { return inAnimals(Base::game->targetOf(id).point); }
  // A target point of another animal than the current one.
  int otherId() const { return Base::game->current() % SilhouetteGame::kAnimals + 1; }

  void startPastIntro() {
    Base::game->onStart();
    Base::h.wait(kIntroMs);
    ASSERT_TRUE(Base::game->introDone());
  }
  // Presses on the tray animal's position, drags to the stage point `to`, releases.
  void dragTo(rt::Point to, int id = 1) {
    rt::Point from = Base::at(tray());
    Base::h.drag(from.x, from.y, to.x, to.y, 300, id);
  }
  // Every animal onto its silhouette, one after another.
  void placeAll() {
    for (int n = 0; n < SilhouetteGame::kAnimals; ++n) {
      dragTo(targetPoint(Base::game->current()));
      Base::h.wait(kPlaceMs);
    }
  }
};
