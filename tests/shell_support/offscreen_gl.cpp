#include "shell_support/offscreen_gl.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell_support/offscreen_gl_device.h"

namespace {

bool IsGlDriver(const char* path) {
  return std::strstr(path, "/dri/") != nullptr || std::strstr(path, "mesa") != nullptr ||
         std::strstr(path, "libgallium") != nullptr;
}

// Mesa's drivers keep allocations until the process ends and are unloaded with the last context,
// after which the leak checker cannot name them. Kept loaded, they are named and suppressed below:
// they are not ours to mend.
void KeepGlDriversLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name != nullptr && IsGlDriver(info->dlpi_name))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &drivers);
  for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:/dri/\nleak:mesa\nleak:libgallium\n";
}

OffscreenGl::OffscreenGl(int width, int height) {
  device_ = OpenGlWindowDevice(window_, "offscreen", width, height);
  KeepGlDriversLoaded();
}

// The device (when still here) goes before the window that holds its context.
OffscreenGl::~OffscreenGl() {
  device_.reset();
  window_.Destroy();
}
