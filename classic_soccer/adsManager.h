#pragma once
// The classic soccer game's advert calls. That game shows no adverts: each
// call returns at once, which is all its menus and match flow rely on; an
// interstitial asked for is logged, so a run shows when one would come.
#include <string>

#include "platform/core/Component.h"

namespace game {

class adsManager : public pg::Behaviour {
 public:
  PG_COMPONENT(adsManager)
  const pg::RoutineTable* routineTable() const override;

  std::string INTERSTITIAL_ID;

  void requestIntAd() {}
  void showIntAd();
  void getadid() {}
};

}  // namespace game
