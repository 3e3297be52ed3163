// Offer texts from another machine (the payload of command 180, the offer text of a news item):
// read as an offer and as a reply, written again and described.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_input.h"
#include "regions/dip_offer.h"
#include "world/world.h"

namespace {

CWorld& FuzzWorld() {
  static CWorld* world = [] {
    auto* made = new CWorld();
    made->Reset();
    made->AllocateMap(4, 4, 0);
    made->treaties.resize(kOfferTreatySlots);
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CWorld& world = FuzzWorld();
  for (bool asReply : {false, true}) {
    CDipOffer offer;
    if (offer.ParseText(world, InputText(data, size), asReply)) {
      offer.FormatText(world);
      offer.Describe(world, 4096);
    }
  }
  return 0;
}
