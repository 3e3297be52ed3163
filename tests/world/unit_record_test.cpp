/*
 * Checks the unit record: its fixed-size byte image, the position of a fresh record, what a copy
 * takes over, and how links between units survive saving and loading. Records name other units by
 * stored identity, which has meaning only within one world. Loaded units therefore have to go
 * through AdoptLoadedUnits before their links can be followed in the new world.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "world/unit.h"
#include "world/world.h"

namespace unit_record_test {

std::vector<uint8_t> Image(const CUnitList& unit) {
  std::vector<uint8_t> image(kUnitImageSize);
  unit.StoreImage(std::span<uint8_t, kUnitImageSize>(image.data(), kUnitImageSize));
  return image;
}

// The image must hold at least kUnitImageSize bytes, because a span made from a pointer and a
// count does not check the vector's length.
std::unique_ptr<CUnitList> FromImage(const std::vector<uint8_t>& image) {
  auto unit = std::make_unique<CUnitList>();
  unit->LoadImage(std::span<const uint8_t, kUnitImageSize>(image.data(), kUnitImageSize));
  return unit;
}

TEST(UnitRecord, TheImageKeepsEveryByte) {
  std::vector<uint8_t> image(kUnitImageSize);
  // The pattern repeats only after 256 bytes and neighbouring bytes differ, so a shifted or
  // dropped field shows up. Byte 88, for example, is 619 modulo 256, which is 107.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  auto unit = FromImage(image);
  EXPECT_EQ(Image(*unit), image);
  uint32_t id = 0;
  std::memcpy(&id, image.data() + 28, 4);
  EXPECT_EQ(unit->rec.id, id);
  EXPECT_EQ(unit->rec.positionByte, image[88]);
}

TEST(UnitRecord, ANewRecordStandsOnNoHex) {
  CWorld world;
  world.Reset();
  world.AllocateMap(10, 10, 0);
  CUnitList unit;
  EXPECT_EQ(unit.Position(), kNoPosition);
  EXPECT_FALSE(world.map.CellIndexOf(unit.Position()).has_value());
  unit.rec.column = 3;
  unit.rec.row = 2;
  // Row 2 of a map 10 wide, column 3: 2 * 10 + 3 = 23.
  EXPECT_EQ(world.map.CellIndexOf(unit.Position()), 23u);
}

TEST(UnitRecord, ACopySortsWithItsSourceAndOwnsNothingOfIt) {
  CWorld world;
  world.Reset();
  world.AllocateMap(10, 10, 0);
  auto source = std::make_unique<CUnitList>();
  source->rec.id = 0x01800005;
  source->rec.typeNumber = 12;
  source->rec.strength = 3.5f;
  source->rec.classWord = 11;
  source->type = &world.unitTypes[12];
  source->paths[0] = std::make_unique<CUnitPath>();
  auto copy = std::make_unique<CUnitList>();
  CopyUnitRecord(*copy, *source);
  EXPECT_EQ(copy->rec.id, source->rec.id);
  EXPECT_EQ(copy->rec.strength, 3.5f);
  // Not everything is copied: classWord starts again at 0, and the path stays with the source,
  // which owns it through a unique_ptr.
  EXPECT_EQ(copy->rec.classWord, 0u);
  EXPECT_EQ(copy->type, source->type);
  EXPECT_EQ(copy->paths[0], nullptr);
  CUnitList* later = world.AddUnit(std::make_unique<CUnitList>());
  later->rec.id = 0x01800009;
  CUnitList* sourceInWorld = world.AddUnit(std::move(source));
  CUnitList* copyInWorld = world.AddUnit(std::move(copy));
  EXPECT_NE(copyInWorld->rec.storedIdentity, sourceInWorld->rec.storedIdentity);
  world.InsertUnitOnHex(5, *sourceInWorld);
  world.InsertUnitOnHex(5, *copyInWorld);
  std::vector<CUnitList*> chain;
  world.ForEachUnitOnHex(5, [&](CUnitList& unit) { return chain.push_back(&unit), true; });
  // Both have the same id, so the copy, inserted last, comes first. The later unit was never put
  // on the hex and does not appear.
  EXPECT_EQ(chain, (std::vector<CUnitList*>{copyInWorld, sourceInWorld}));
}

TEST(UnitRecord, UnitLinksAreResolvedAgainThroughStoredIdentities) {
  CWorld writer;
  writer.Reset();
  CUnitList* carrier = writer.AddUnit(std::make_unique<CUnitList>());
  carrier->rec.id = 0x01800001;
  CUnitList* cargo = writer.AddUnit(std::make_unique<CUnitList>());
  cargo->rec.id = 0x01800002;
  cargo->rec.typeNumber = 40;
  // AddUnit hands out the stored identities, so both units must be in the world before they can be
  // linked.
  cargo->rec.carrier = carrier->rec.storedIdentity;
  cargo->rec.confirmedOrders.word[7] = carrier->rec.storedIdentity;
  cargo->rec.workingOrders.word[8] = cargo->rec.storedIdentity;
  carrier->rec.stackNext = cargo->rec.storedIdentity;
  carrier->rec.targetUnit = 0x7777;  // names a unit that is not in the file
  const std::vector<uint8_t> carrierImage = Image(*carrier);
  const std::vector<uint8_t> cargoImage = Image(*cargo);

  CWorld reader;
  reader.Reset();
  reader.AddUnit(std::make_unique<CUnitList>());  // identities already in use are not given again
  std::vector<std::unique_ptr<CUnitList>> loaded;
  // The cargo comes before the carrier it names, so links can be resolved only once the identities
  // of all loaded units are known.
  loaded.push_back(FromImage(cargoImage));
  loaded.push_back(FromImage(carrierImage));
  reader.AdoptLoadedUnits(std::move(loaded));
  CUnitList* newCarrier = reader.FindUnitById(0x01800001);
  CUnitList* newCargo = reader.FindUnitById(0x01800002);
  ASSERT_NE(newCarrier, nullptr);
  ASSERT_NE(newCargo, nullptr);
  EXPECT_EQ(reader.UnitByIdentity(newCargo->rec.carrier), newCarrier);
  EXPECT_EQ(reader.UnitByIdentity(newCargo->rec.confirmedOrders.word[7]), newCarrier);
  EXPECT_EQ(reader.UnitByIdentity(newCargo->rec.workingOrders.word[8]), newCargo);
  EXPECT_EQ(reader.UnitByIdentity(newCarrier->rec.stackNext), newCargo);
  // A link to a unit that was not loaded becomes 0, so it cannot point by chance at some unit of
  // the new world.
  EXPECT_EQ(newCarrier->rec.targetUnit, 0u);
  EXPECT_EQ(newCargo->type, &reader.unitTypes[40]);
  EXPECT_EQ(reader.UnitCount(), 3u);
  // Written again, the records differ from the file only in the identities they hold.
  std::vector<uint8_t> again = Image(*newCargo);
  // The cargo holds four identities: its own, its carrier's and one in each order block. They are
  // put back to the old values so that the rest can be compared byte for byte.
  for (size_t offset : {size_t{232}, size_t{300}, size_t{352}, size_t{384}})
    std::memcpy(again.data() + offset, cargoImage.data() + offset, 4);
  EXPECT_EQ(again, cargoImage);
}

}  // namespace unit_record_test
