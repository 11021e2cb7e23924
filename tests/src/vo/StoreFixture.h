#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/store/Store.h"
#include "tests/support/TempDir.h"

// Stores in a database file of a fresh folder. seed() writes a record as an earlier run left it; reread()
// forgets everything unwritten (as a killed run would) and answers what the database holds.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Store::resetForTests();
    rt::Store::setDataDir(dir.path());
  }
  void TearDown() override {
    rt::Store::resetForTests();
    rt::Store::setDataDir("");
  }

  void seed(const std::string& name, const nlohmann::json& record) {
    auto store = rt::Store::open(name);
    store->data() = record;
    ASSERT_TRUE(store->flush());
    rt::Store::resetForTests();
  }
  nlohmann::json reread(const std::string& name) {
    rt::Store::resetForTests();
    return rt::Store::open(name)->data();
  }

  rt::test::TempDir dir;
};
