/*
 * Answers display questions from fixed format lists, the desktop size and sysconf, through one
 * shared object, and gives the stencil depth of a depth format.
 */
#include <unistd.h>

#include "gfx/present_params.h"
#include "platform/main_window.h"

namespace {

class LocalDisplayChecks : public DisplayChecks {
 public:
  bool CheckDeviceType(uint32_t adapter, TextureFormat format, bool) override {
    if (adapter != 0) return false;
    switch (format) {
      case TextureFormat::kX8R8G8B8:
      case TextureFormat::kA8R8G8B8:
      case TextureFormat::kR5G6B5:
      case TextureFormat::kX1R5G5B5:
        return true;
      default:
        return false;
    }
  }
  bool CheckDepthFormat(uint32_t adapter, TextureFormat, DepthFormat depth) override {
    return adapter == 0 &&
           (depth == DepthFormat::kD24S8 || depth == DepthFormat::kD24X8 || depth == DepthFormat::kD16);
  }
  TextureFormat DisplayFormat() override { return TextureFormat::kX8R8G8B8; }
  void ScreenSize(int& width, int& height) override { platform::MainWindow::DesktopSize(width, height); }
  void VirtualScreenSize(int& width, int& height) override { platform::MainWindow::DesktopSize(width, height); }
  uint64_t PhysicalMemory() override {
    // sysconf returns -1 on failure, so both values are tested before the casts, which would turn
    // -1 into a huge number. Widening before multiplying keeps the product in 64 bits: 4194304
    // pages of 4096 bytes give 17179869184.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
  }
};

}  // namespace

DisplayChecks& SystemDisplayChecks() {
  // Built on the first call and shared by all callers, who must not delete it.
  static LocalDisplayChecks checks;
  return checks;
}

int StencilBitsOf(DepthFormat format) {
  switch (format) {
    case DepthFormat::kD24S8: return 8;
    case DepthFormat::kD24X4S4: return 4;
    case DepthFormat::kD15S1: return 1;
    default: return 0;
  }
}
