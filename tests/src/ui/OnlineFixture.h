#pragma once
#include <gtest/gtest.h>

#include "controller/ScreenSolution.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/testing/Harness.h"

// A design-sized stage with the main package's symbols known, for the heads-up layer and the WeChat page.
class OnlineFixture : public ::testing::Test {
 protected:
  OnlineFixture() {
    auto main = rt::PackageLoader::loadSync(QUILL_ASSETS "/main");
    EXPECT_TRUE(main.ok()) << main.error;
    if (main.ok()) rt::ClassRegistry::instance().addPackage(main.package);
    ScreenSolution::getInstance().init(h.stage(), 1920, 1080);
  }

  // Registers T's class and builds its symbol on the stage.
  template <class T>
  std::shared_ptr<T> make(const char* symbol) {
    T::registerClass();
    auto made = rt::ClassRegistry::instance().create<T>(symbol);
    EXPECT_NE(made, nullptr) << symbol;
    if (made) h.stage().addChild(made);
    return made;
  }

  rt::Harness h;
};
