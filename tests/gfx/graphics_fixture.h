#pragma once
// A graphics object on the null device with a 640 by 480 back buffer, the settings at their
// defaults and the vertex records of every draw.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"

class GraphicsFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 640, kHeight = 480;

  void SetUp() override {
    App() = CApp{};
    Platform().keyOrClick = false;
    auto owned = std::make_unique<NullRenderDevice>(kWidth, kHeight);
    device = owned.get();
    ASSERT_EQ(graphics.AttachDevice(std::move(owned)), kResultOk);
    device->ForgetRecords();
  }
  void TearDown() override { App() = CApp{}; }

  // A texture of the given level size; scale as the texture list would set it.
  BatchTexture MakeTexture(uint32_t width, uint32_t height, float scale = 1.0f) {
    SurfaceDesc desc{TextureFormat::kA8R8G8B8, width, height};
    TextureLevel level{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::vector<TextureLevel> levels;
    levels.push_back(std::move(level));
    textures.push_back(std::make_shared<DeviceTexture>(desc, std::move(levels)));
    return {textures.back().get(), width, height, scale, true};
  }

  void Rect(float left, float top, float right, float bottom, const BatchTexture& texture = {}, int filter = 3,
            const platform::Rect* source = nullptr) {
    graphics.AddQuad(texture, {{{left, top}, {right, bottom}, {left, bottom}, {right, top}}}, 1.0f, false, false,
                     0xFFFFFFFFu, source, filter, nullptr, BatchTexture{});
  }

  // The floats of vertex i of a draw, as written.
  static std::vector<float> Vertex(const NullRenderDevice::DrawRecord& draw, uint32_t i) {
    std::vector<float> values(draw.stride / 4);
    std::memcpy(values.data(), draw.vertexBytes.data() + static_cast<size_t>(i) * draw.stride, draw.stride);
    return values;
  }
  static uint32_t Colour(const NullRenderDevice::DrawRecord& draw, uint32_t i, uint32_t offset) {
    uint32_t colour;
    std::memcpy(&colour, draw.vertexBytes.data() + static_cast<size_t>(i) * draw.stride + offset, 4);
    return colour;
  }

  CGraphics graphics;
  NullRenderDevice* device = nullptr;
  std::vector<DeviceTexturePtr> textures;
};
