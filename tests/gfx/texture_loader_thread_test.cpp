// The background loader walks the list on its own thread while the window thread adds, finds,
// renews, draws from and deletes textures. Run under ThreadSanitizer to prove the two never touch
// the list or a texture's loading state at once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shell_support/image_fixtures.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "support/temp_folder.h"

namespace texture_loader_thread_test {

uint32_t Blue(uint32_t, uint32_t) { return 0xFF0000FFu; }

TEST(TextureLoaderThread, LoadsWhileTheWindowThreadChangesTheList) {
  TempFolder folder;
  constexpr int kFiles = 12;
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; ++i) {
    const auto path = folder.path() / ("t" + std::to_string(i) + ".png");
    WriteTestPng(path, 8, 4, MakePixels(8, 4, Blue));
    names.push_back(path.string());
  }
  const std::string missing = (folder.path() / "missing.png").string();

  TextureList list{TextureDeviceSettings{.unitHires = true}};
  std::atomic<bool> stop{false};
  std::thread loader([&] {
    while (!stop.load()) {
      if (list.PendingCount() != 0) list.LoadPendingTextures();
      else std::this_thread::yield();
    }
  });

  for (int round = 0; round < 200; ++round) {
    const std::string& name = names[round % kFiles];
    Texture* texture = list.FindTexture(round % 3 == 0 ? ("-" + name).c_str() : name.c_str());
    ASSERT_NE(texture, nullptr);
    if (round % 5 == 0) Texture::Invalidate(texture);
    list.FindTexture(missing.c_str());
    // Drawing: the device texture and, once it is there, its description.
    if (DeviceTexture* device = texture->DeviceTex()) {
      EXPECT_EQ(texture->levelDesc.width, 8u);
      EXPECT_EQ(device->Level(0).Pixels()[0], 0xFF0000FFu);
    }
    // A short-lived texture deleted at once, perhaps while the loader is busy with it.
    if (round % 7 == 0) {
      delete new Texture(list, names[(round + 1) % kFiles].c_str(), TextureFormat::kUnknown, 0, 0, 1.0f, 0, false,
                         kImageFilterNone, false, true);
    }
  }
  stop.store(true);
  loader.join();
  list.LoadPendingTextures();

  EXPECT_EQ(list.Count(), kFiles + 1);  // each name once, the missing file once
  // Every name was either found without "-" or renewed at least once, so every one is loaded.
  for (const std::string& name : names) EXPECT_NE(list.FindTexture(name.c_str())->DeviceTex(), nullptr) << name;
  EXPECT_NE(list.FindTexture(missing.c_str())->flags.load() & Texture::kLoadFailed, 0u);
}

}  // namespace texture_loader_thread_test
