#pragma once
// Images from files into device textures and surfaces (the D3DX role): PNG, JPEG and DDS files are
// decoded, converted to the asked format, resized with the asked filter, colour-keyed and given
// their mip chain. Game paths use "\\" and any case; they resolve under the content root.
// Every reader checks the sizes its header claims before allocating anything.
// We do not encode DXT: a compressed format asked for an image that is not already in it (or that
// must be resized or colour-keyed) is held as A8R8G8B8. Uncompressed levels are reduced to the
// asked format's precision (see ReducePixel in gfx/image_transform.h).
#include <cstdint>
#include <string>

#include "gfx/device_texture.h"
#include "platform/main_window.h"
#include "platform/result_codes.h"

enum class ImageFileType : uint32_t { kUnknown = 0, kPng, kJpeg, kDds };

// What a file says of its image.
struct ImageInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t mipLevels = 1;
  TextureFormat format = TextureFormat::kUnknown;
  ImageFileType fileType = ImageFileType::kUnknown;
};

// Filter values, as Direct3D's image helpers number them.
inline constexpr uint32_t kImageFilterNone = 1;
inline constexpr uint32_t kImageFilterPoint = 2;
inline constexpr uint32_t kImageFilterLinear = 3;
inline constexpr uint32_t kImageFilterDefault = 0xFFFFFFFFu;
// Width, height or mip count 0: taken from the file (a full chain for mip levels).
inline constexpr uint32_t kImageSizeFromFile = 0;
// The largest side of a texture or image file, and the most pixels of one; a file claiming more is
// refused before anything is allocated. The game's largest pictures are the 1,024-pixel imagery
// tiles and the minimap picture, which the minimap cuts at 32 x 252 + 4 by 16 x 252 + 4 pixels
// (8,068 by 4,036).
inline constexpr uint32_t kMaxTextureSide = 8192;
inline constexpr uint64_t kMaxImagePixels = uint64_t{8192} * 4096;

// A texture from an image file. Width or height 0 takes the file's; mipLevels 0 makes the whole chain
// (a DDS kept in its own compressed format keeps the levels it holds). format kUnknown keeps the
// file's (A8R8G8B8 when a colour key is given and the file has no alpha). The mip filter is always a
// 2 by 2 box. colourKey 0 is none; otherwise pixels of that ARGB colour
// (alpha included) become transparent black. Fails with kResultFail (missing, empty, truncated,
// corrupt or oversized file) and leaves `out` empty.
ResultCode CreateTextureFromFile(const std::string& gamePath, uint32_t width, uint32_t height, uint32_t mipLevels,
                                 uint32_t usage, TextureFormat format, TexturePool pool, uint32_t filter,
                                 uint32_t mipFilter, uint32_t colourKey, ImageInfo* info, DeviceTexturePtr& out);

// A blank (transparent black; opaque black in formats without alpha) texture; a compressed format
// or a size out of range is refused with kResultBadArgument. format kUnknown is A8R8G8B8.
ResultCode CreateBlankTexture(uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t usage, TextureFormat format,
                              TexturePool pool, DeviceTexturePtr& out);

// Loads a file's image into a level of a texture or surface, scaled into the destination rectangle
// (null: the whole level) from the source rectangle of the image (null: the whole image).
ResultCode LoadSurfaceFromFile(DeviceTexture& destination, uint32_t level, const platform::Rect* destinationRect,
                               const std::string& gamePath, const platform::Rect* sourceRect, uint32_t filter,
                               uint32_t colourKey, ImageInfo* info);

// Copies a rectangle of one surface or texture level into another, converted and scaled. A
// compressed destination, a missing level or a rectangle outside its image is refused with
// kResultBadArgument.
ResultCode LoadSurfaceFromSurface(DeviceTexture& destination, uint32_t destinationLevel,
                                  const platform::Rect* destinationRect, const DeviceTexture& source,
                                  uint32_t sourceLevel, const platform::Rect* sourceRect, uint32_t filter,
                                  uint32_t colourKey);

// Reads only a file's header.
ResultCode ReadImageInfo(const std::string& gamePath, ImageInfo& info);

// The size a PNG file's header gives, from its first 33 bytes (the low 16 bits of each side) and
// the format its colour type names: 2 gives R8G8B8, 6 A8R8G8B8, other types kUnknown. Fails with
// kResultFail when the file cannot be opened, holds fewer than 33 bytes or does not start with
// byte 137 and 'P'.
ResultCode ReadPngSize(const std::string& gamePath, uint32_t& width, uint32_t& height, TextureFormat& format,
                       uint64_t& fileSize);
