/*
 * Keeps one atomic pointer to the current services; it starts at a do-nothing object, so a
 * reference can be handed out before anything is installed.
 */
#include "gui/builder_services.h"

#include <atomic>

namespace {

class NoBuilderServices final : public BuilderServices {
 public:
  uint32_t TickCount() override { return 0; }
  void ReloadStyles() override {}
  void ReleaseInterfaceTextures() override {}
  void RequestQuit() override {}
};

NoBuilderServices noServices;
std::atomic<BuilderServices*> installed{&noServices};

}  // namespace

BuilderServices& InstalledBuilderServices() { return *installed.load(std::memory_order_acquire); }

// Only the address is kept, so `services` must outlive its use.
void InstallBuilderServices(BuilderServices& services) { installed.store(&services, std::memory_order_release); }
