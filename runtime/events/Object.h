#pragma once
#include <memory>

namespace rt {

// Base of everything that can receive a deferred callback (timer, tween, listener, load, answer).
// Each object carries a life token that expires in its destructor; a Slot aimed at the object holds
// the token weakly and turns into a no-op once the object is gone, even when the slot was made in
// the object's constructor (before any shared_ptr owns it).
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) : std::enable_shared_from_this<Object>(), life_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<const void> lifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace rt
