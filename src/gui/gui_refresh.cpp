// The refresh rules: a screen re-reads the game state when forced, when it refreshes itself
// (autorefresh), when it was marked, or when a full refresh was requested.
#include <atomic>
#include <thread>

#include "gui/gui_manager.h"
#include "gui/screen_list.h"

namespace {

// A screen's root qualifies for a pass by its type: both filters equal let every root through, an
// "only" type admits that type, an "except" type admits every other.
bool Qualifies(const Cobjects& root, int onlyType, int exceptType) {
  if (onlyType == exceptType) return true;
  if (onlyType > 0) return root.type == onlyType;
  if (exceptType >= 1) return root.type != exceptType;
  return false;
}

void Walk(Cobjects* object, bool forced, bool deferred, int onlyType, int exceptType) {
  if (object == nullptr || (object->state & object_state::kHidden)) return;
  CHap* screen = object->Owner();
  if (screen && screen->root == object && Qualifies(*object, onlyType, exceptType)) {
    const uint32_t wants = hap_flags::kAutoRefresh | hap_flags::kRefreshMarked;
    if (forced || (screen->hapFlags & wants)) {
      if (deferred) {
        screen->hapFlags |= hap_flags::kRefreshMarked;
      } else {
        screen->RefreshContent();
        screen->hapFlags &= ~hap_flags::kRefreshMarked;
      }
    }
  }
  for (Cobjects* child = object->FirstChild(); child;) {
    Cobjects* following = child->NextSibling();  // a refresh may rearrange the children
    Walk(child, forced, deferred, 0, 0);
    child = following;
  }
}

// Names the calling thread as the refresh walker for the scope of a walk (walks nest when a screen
// refreshes another).
class WalkerScope {
 public:
  explicit WalkerScope(std::atomic<std::thread::id>& walker)
      : walker_(walker), outer_(walker.exchange(std::this_thread::get_id(), std::memory_order_acq_rel)) {}
  ~WalkerScope() { walker_.store(outer_, std::memory_order_release); }
  WalkerScope(const WalkerScope&) = delete;
  WalkerScope& operator=(const WalkerScope&) = delete;

 private:
  std::atomic<std::thread::id>& walker_;
  std::thread::id outer_;
};

}  // namespace

void CGuiManager::RefreshTree(Cobjects* object, bool forced, bool deferred, int onlyType, int exceptType) {
  const WalkerScope scope(refreshWalker);
  Walk(object, forced || refreshAll.load(std::memory_order_acquire), deferred, onlyType, exceptType);
}

void CGuiManager::RefreshHap(Cobjects* root, bool forced, bool deferred) {
  if (root == nullptr) return;
  if (deferred) {
    RefreshTree(root, forced, true, 0, 0);
    return;
  }
  // Cleared before the walk, so that a request arriving during it is not lost.
  const bool all = refreshAll.exchange(false, std::memory_order_acq_rel);
  const WalkerScope scope(refreshWalker);
  Walk(root, forced || all, false, gui_type::kListBox, 0);
  Walk(root, forced || all, false, 0, gui_type::kListBox);
}

void CGuiManager::RefreshHap(const char* screenName, bool forced, bool deferred) {
  CHap* screen = ScreenSet().Find(screenName != nullptr ? screenName : "");
  if (screen && screen->root) RefreshHap(screen->root, forced, deferred);
}
