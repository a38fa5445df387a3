/*
 * Fetches a promotion in two downloads, first a JSON offer and then its picture, and fades the
 * panel in once both have succeeded. The stored count "adsShowd" paces this: adChecker lowers it
 * and fetches at 0, and closing the panel sets it anew. The offer's fields carry the data between
 * the steps, so getAllAdsDataRoutin has to fill them before Show_Ads_LandScape and
 * linkOpeningOnStore read them.
 */
#include "online/tolvar_ads.h"

#include <memory>

#include "classic_soccer/MainScript.h"
#include "online/BackendRoot.h"
#include "online/LadderEnvelope.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "platform/web/Http.h"

namespace game {

namespace {

constexpr int kChecksAfterFetch = 3;
constexpr int kChecksAfterClose = 5;

std::shared_ptr<pg::Texture2D> textureOf(const pg::Image& image) {
  auto texture = std::make_shared<pg::Texture2D>(image.width, image.height);
  std::vector<pg::Color> texels(static_cast<size_t>(image.width) * image.height);
  // The picture's rows run top down, the texture's bottom up.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Four bytes per pixel: at width 10, x 3 and y 2 the offset is (2 x 10 + 3) x 4 = 92. In a
      // picture 4 rows high that row 2 lands on texture row 4 - 1 - 2 = 1.
      const uint8_t* px = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      texels[static_cast<size_t>(image.height - 1 - y) * image.width + x] =
          pg::Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
    }
  texture->setPixels(texels);
  texture->apply();
  return texture;
}

}  // namespace

const pg::RoutineTable* tolvar_ads::routineTable() const {
  using A = tolvar_ads;
  // "adChecker" and "Show_Ads_LandScape" are started by these strings below, so renaming one means
  // changing both places.
  static const pg::RoutineTable table{
      pg::entry("adChecker", &A::adChecker),
      pg::entry("getAllAdsData", &A::getAllAdsData),
      pg::entry("Show_Ads_LandScape", &A::Show_Ads_LandScape),
      pg::entry("reklamAc", &A::reklamAc),
      pg::entry("reklamKapa", &A::reklamKapa),
      pg::entry("linkOpeningOnStore", &A::linkOpeningOnStore),
      pg::entry("panelDeaktif", &A::panelDeaktif),
  };
  return &table;
}

void tolvar_ads::start() {
  if (checkAtStart) startCoroutine("adChecker");
}

pg::Routine tolvar_ads::adChecker() {
  co_await pg::wait(0.3f);
  auto& p = prefs();
  const int left = p.getInt("adsShowd");
  if (left > 0) {
    p.setInt("adsShowd", left - 1);
  } else if (left == 0) {
    auto* mainObj = scene().find("MainObj");
    auto* main = mainObj ? mainObj->getComponent<MainScript>() : nullptr;
    // Leaves the count at 0, so the next check tries again instead of waiting out another
    // countdown.
    if (main && main->dailyRewardOpenFlag) co_return;
    getAllAdsData();
    // Set without waiting for the download, so a fetch that fails also costs three checks: they
    // take 3 down to 0 and the fourth fetches again.
    p.setInt("adsShowd", kChecksAfterFetch);
  }
}

// The desktop takes the android feed, as the development runs did.
std::string tolvar_ads::feedAddress() {
  const std::string root = usableRoot(engine().settings(), "backendRoot");
  if (root.empty()) return {};
  const bool ios = engine().service<pg::Device>().platform() == pg::Platform::IOS;
  return root + kLadderFeedPath + (ios ? "?device=ios" : "?device=android");
}

void tolvar_ads::getAllAdsData() {
  std::string address = feedAddress();
  if (address.empty()) {
    pg::logLine("ads: no usable feed address");
    return;
  }
  startCoroutine(getAllAdsDataRoutin(std::move(address)));
}

// Takes the address by value: the coroutine then holds its own string across the wait, where a
// reference could dangle.
pg::Routine tolvar_ads::getAllAdsDataRoutin(std::string address) {
  auto request = engine().service<pg::Http>().get(address);
  co_await pg::waitFor(request);
  // A failed request and a body that does not parse both become an empty value, so the one test
  // below covers them.
  auto json = request->ok() ? pg::parseJson(request->body) : std::nullopt;
  if (!json || !json->is_object()) {
    pg::logLine("Reklam yok.");
    co_return;
  }
  // Leaves before the fields are touched, so they keep the previous offer when this reply brings
  // none.
  if (pg::jsonText(*json, "status").value_or("") != "1") co_return;
  adsName = pg::jsonText(*json, "game_name").value_or("");
  adsStoreURL = pg::jsonText(*json, "link").value_or("");
  adsImageURLLandscape = pg::jsonText(*json, "img_land").value_or("");
  startCoroutine("Show_Ads_LandScape");
}

pg::Routine tolvar_ads::Show_Ads_LandScape() {
  auto request = engine().service<pg::Http>().getImage(adsImageURLLandscape);
  co_await pg::waitFor(request);
  // Only a picture that decoded is worth a panel.
  if (!request->ok() || request->image.empty()) {
    pg::logLine("ads: the picture did not arrive (", request->error, "); nothing shown");
    co_return;
  }
  if (AdsUnitInGame)
    if (auto* sprite = AdsUnitInGame->getComponent<pg::Sprite>()) sprite->texture = textureOf(request->image);
  reklamAc();
}

void tolvar_ads::reklamAc() {
  if (!AdsUnitInGamePanel) return;
  // Active first, because an earlier close ends with panelDeaktif switching the object off.
  AdsUnitInGamePanel->setActive(true);
  pg::AlphaTransition::begin(*AdsUnitInGamePanel, 0.75f, 1);
}

void tolvar_ads::reklamKapa() {
  // Replaces the 3 set at the fetch: five checks count down and the sixth fetches. It comes before
  // the panel test, so it holds without a panel too.
  prefs().setInt("adsShowd", kChecksAfterClose);
  if (!AdsUnitInGamePanel) return;
  pg::AlphaTransition::begin(*AdsUnitInGamePanel, 0.25f, 0);
  // The routine waits 0.25 s, the length of the fade above, so the panel is not cut off while
  // still visible.
  startCoroutine(panelDeaktif(AdsUnitInGamePanel.get()));
}

void tolvar_ads::linkOpeningOnStore() {
  engine().service<pg::Device>().openUrl(adsStoreURL);
  pg::logLine("link aciliyor", adsStoreURL);
  reklamKapa();
}

pg::Routine tolvar_ads::panelDeaktif(pg::GameObject* panel) {
  // The panel may be destroyed during the wait; the reference can be tested afterwards, the bare
  // pointer could not.
  pg::Ref<pg::GameObject> target = panel;
  co_await pg::wait(0.25f);
  if (target) target->setActive(false);
}

}  // namespace game
