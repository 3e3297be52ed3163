#pragma once
// A texture or surface as the device holds it (the role of a Direct3D 9 texture or surface): its
// description and its pixels in memory, level by level. Any thread may create and fill one; the
// drawing back end uploads it on the window thread, which owns the GL context, the first time it is
// bound after a change (its version moved). Shared ownership plays the part of reference counts.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Direct3D 9 format codes: data files and callers name formats by these numbers.
enum class TextureFormat : uint32_t {
  kUnknown = 0,
  kR8G8B8 = 20,
  kA8R8G8B8 = 21,
  kX8R8G8B8 = 22,
  kR5G6B5 = 23,
  kX1R5G5B5 = 24,
  kA1R5G5B5 = 25,
  kA4R4G4B4 = 26,
  kDxt1 = 0x31545844,  // FOURCC "DXT1"
  kDxt3 = 0x33545844,  // FOURCC "DXT3"
  kDxt5 = 0x35545844,  // FOURCC "DXT5"
};

inline bool IsCompressedFormat(TextureFormat f) {
  return f == TextureFormat::kDxt1 || f == TextureFormat::kDxt3 || f == TextureFormat::kDxt5;
}

// Where a texture lives: managed textures survive a device reset, default-pool ones are renewed by
// their owners, scratch surfaces are never drawn (copy sources and the cursor sheet).
enum class TexturePool : uint32_t { kDefault = 0, kManaged = 1, kSystemMem = 2, kScratch = 3 };

inline constexpr uint32_t kTextureUsageRenderTarget = 0x1;

struct SurfaceDesc {
  TextureFormat format = TextureFormat::kUnknown;
  uint32_t width = 0;
  uint32_t height = 0;
  TexturePool pool = TexturePool::kManaged;
  uint32_t usage = 0;
};

// One mip level. Uncompressed formats hold one 32-bit ARGB word per pixel (little-endian bytes B, G,
// R, A), rows top first, already reduced to the format's precision (A4R4G4B4 keeps 4 bits a
// channel, X8R8G8B8 and R5G6B5 an alpha of 255). Compressed formats hold their 4 by 4 blocks.
struct TextureLevel {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> bytes;

  uint32_t* Pixels() { return reinterpret_cast<uint32_t*>(bytes.data()); }
  const uint32_t* Pixels() const { return reinterpret_cast<const uint32_t*>(bytes.data()); }
};

class DeviceTexture : public std::enable_shared_from_this<DeviceTexture> {
 public:
  // Data a back end keeps with a texture (a GL texture name). Its destructor may run on any thread.
  struct BackendData {
    virtual ~BackendData() = default;
  };

  DeviceTexture(const SurfaceDesc& desc, std::vector<TextureLevel> levels)
      : desc_(desc), levels_(std::move(levels)) {}
  DeviceTexture(const DeviceTexture&) = delete;
  DeviceTexture& operator=(const DeviceTexture&) = delete;

  // Level 0's description.
  const SurfaceDesc& Desc() const { return desc_; }
  uint32_t LevelCount() const { return static_cast<uint32_t>(levels_.size()); }
  const TextureLevel& Level(uint32_t index) const { return levels_[index]; }
  // Writing a level's pixels must be followed by MarkChanged, so the back end uploads it again.
  TextureLevel& MutableLevel(uint32_t index) { return levels_[index]; }
  void MarkChanged() { version_.fetch_add(1, std::memory_order_release); }
  uint32_t Version() const { return version_.load(std::memory_order_acquire); }

  // Touched only by the back end on the window thread.
  std::unique_ptr<BackendData> backendData;

 private:
  SurfaceDesc desc_;
  std::vector<TextureLevel> levels_;
  std::atomic<uint32_t> version_{1};
};

using DeviceTexturePtr = std::shared_ptr<DeviceTexture>;
