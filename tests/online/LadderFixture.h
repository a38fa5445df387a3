#pragma once
// A local ladder for tests: an open store with its computer players, and
// registered humans added straight to it.
#include <gtest/gtest.h>

#include <string>

#include "ladder_server/LadderStore.h"

namespace ladder_test {

inline void seed(game::LadderStore& store, int64_t nowUnix) {
  std::string why;
  ASSERT_TRUE(store.open(why)) << why;
  ASSERT_TRUE(store.seed(nowUnix, why)) << why;
}

// The new player's user id.
inline std::string addHuman(game::LadderStore& store, const std::string& name, const std::string& phone, int score) {
  game::LadderPlayer p;
  p.username = name;
  p.phoneId = phone;
  p.score = score;
  std::string why;
  EXPECT_TRUE(store.begin() && store.addPlayer(p) && store.commit(why)) << why;
  return p.userId;
}

}  // namespace ladder_test
