#pragma once
// The landscape picture of the local ladder's one cross-promotion advert,
// drawn here and encoded as a PNG, so the feed needs no file beside it.
#include <string>

namespace game {

std::string promotionPicturePng();

}  // namespace game
