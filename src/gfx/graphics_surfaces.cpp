// Textures and surfaces in memory through the graphics object: the texture list's lookup, scratch
// surfaces and the copies between surfaces and textures.
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"

Texture* CGraphics::FindTexture(const char* name) { return Textures().FindTexture(name); }

// A zero size or unknown format is replaced by that of the back buffer. If the back buffer has no
// size yet, the result is null, as it is when creation fails.
DeviceTexturePtr CGraphics::CreateScratchSurface(uint32_t width, uint32_t height, TextureFormat format) {
  if (width == 0) width = backBufferWidth;
  if (height == 0) height = backBufferHeight;
  if (format == TextureFormat::kUnknown) format = present.backBufferFormat;
  if (width == 0 || height == 0) return nullptr;
  DeviceTexturePtr surface;
  if (CreateBlankTexture(width, height, 1, 0, format, TexturePool::kScratch, surface) != kResultOk) return nullptr;
  return surface;
}

// An existing surface is reused as it is, and width, height and format then play no part. A null
// file name with a given size yields a blank surface.
ResultCode CGraphics::LoadImageSurface(DeviceTexturePtr& surface, const char* fileName, uint32_t width,
                                       uint32_t height, uint32_t colourKey, TextureFormat format, uint32_t filter) {
  if (!surface) {
    // One zero dimension is enough to have the size read from the PNG. The file's own format is
    // read too but not used: the surface gets the caller's format.
    if (width == 0 || height == 0) {
      TextureFormat fileFormat = TextureFormat::kUnknown;
      uint64_t fileSize = 0;
      if (!fileName || ReadPngSize(fileName, width, height, fileFormat, fileSize) != kResultOk) return kResultFail;
    }
    surface = CreateScratchSurface(width, height, format);
    if (!surface) return kResultFail;
  }
  if (!fileName) return kResultOk;
  // A failure here leaves a newly created surface in the caller's pointer, so a caller that takes
  // non-null to mean loaded must reset it, as LoadCursorImage does.
  return LoadSurfaceFromFile(*surface, 0, nullptr, fileName, nullptr, filter, colourKey, nullptr);
}

ResultCode CGraphics::CopySurfaceToTexture(Texture* texture, const platform::Rect* destinationRect,
                                           const DeviceTexture& source, const platform::Rect* sourceRect,
                                           uint32_t colourKey, uint32_t filter) {
  DeviceTexture* destination = texture ? texture->DeviceTex() : nullptr;
  // A null texture and one that has no device texture at the moment both fail before anything is
  // copied.
  if (!destination) return kResultFail;
  return LoadSurfaceFromSurface(*destination, 0, destinationRect, source, 0, sourceRect, filter, colourKey);
}
