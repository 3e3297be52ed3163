#pragma once
// Leader portraits: one texture per leader, made on first use from "Graphics\\People\\pic<n>.png"
// and renewed on later uses; a leader without a picture, or whose picture does not load, shows the
// default portrait (picture 20,000). Window thread only.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "gfx/device_texture.h"

class Texture;
class TextureList;
struct LeaderRecord;

inline constexpr int kDefaultPortraitNumber = 20000;

// The file of a portrait picture.
std::string PortraitFileName(int pictureNumber);

class LeaderPortraits {
 public:
  explicit LeaderPortraits(TextureList& textures) : textures_(textures) {}
  // Deletes the portrait textures.
  ~LeaderPortraits();
  LeaderPortraits(const LeaderPortraits&) = delete;
  LeaderPortraits& operator=(const LeaderPortraits&) = delete;

  // The leader's portrait texture (never null; it may hold no image when even the default portrait
  // is missing). The default portrait is tried once in place of a picture that did not load.
  Texture* Load(const LeaderRecord& leader, TextureFormat format);

 private:
  Texture* Create(int pictureNumber, TextureFormat format);

  TextureList& textures_;
  std::unordered_map<uint32_t, Texture*> byLeader_;  // by the leader's index
};

// The program's portraits on the program's texture list, in full colour when "VTBitshires" is set.
Texture* LoadLeaderPortrait(const LeaderRecord& leader);
