#include "gfx/leader_portraits.h"

#include "platform/app_settings.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "world/game_data_records.h"

std::string PortraitFileName(int pictureNumber) {
  return "Graphics\\People\\pic" + std::to_string(pictureNumber) + ".png";
}

LeaderPortraits::~LeaderPortraits() {
  for (auto& [leader, texture] : byLeader_) delete texture;
}

Texture* LeaderPortraits::Create(int pictureNumber, TextureFormat format) {
  return new Texture(textures_, PortraitFileName(pictureNumber).c_str(), format, 0, 0, 1.0f, 0, false,
                     kImageFilterNone, false, false);
}

Texture* LeaderPortraits::Load(const LeaderRecord& leader, TextureFormat format) {
  const int number = leader.pictureNumber != 0 ? leader.pictureNumber : kDefaultPortraitNumber;
  Texture*& slot = byLeader_[leader.number];
  if (slot == nullptr) slot = Create(number, format);
  else Texture::Invalidate(slot);
  // A slot that already fell back keeps the default portrait, loaded or not, so a missing default
  // is not asked for again on every use.
  if (slot->DeviceTex() == nullptr && slot->name != PortraitFileName(kDefaultPortraitNumber)) {
    delete slot;
    slot = Create(kDefaultPortraitNumber, format);
  }
  return slot;
}

Texture* LoadLeaderPortrait(const LeaderRecord& leader) {
  // Kept for the life of the program: the texture list frees its textures itself at shutdown.
  static LeaderPortraits* const portraits = new LeaderPortraits(Textures());
  const TextureFormat format =
      App().Flag(settings_bits::kVTBitshires) ? TextureFormat::kA8R8G8B8 : TextureFormat::kUnknown;
  return portraits->Load(leader, format);
}
