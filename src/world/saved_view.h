#pragma once
// Where the map view looked when a game was saved, so that the game opens there again on load: the
// view's centre in map pixels and its zoom. It is this machine's interface state, not the world's:
// it lies in the saved game's header block, after the SaveHeader (bytes 128..143: the tag "VIEW",
// then the three values as 32-bit floats), and never enters the world's digest. Older saves hold
// zeros there and open as a new game opens.
#include <cstdint>
#include <mutex>
#include <span>

inline constexpr uint32_t kSavedViewOffset = 128;  // in the header block
inline constexpr uint32_t kSavedViewSize = 16;

struct SavedView {
  float centreX = 0.0f, centreY = 0.0f;  // map pixels
  float zoom = 0.0f;                     // 0: no view
  bool Present() const { return zoom > 0.0f; }
};

// The view's bytes at kSavedViewOffset of `block` (a header block of at least 144 bytes); nothing
// for a view that is not present.
void StoreSavedView(const SavedView& view, std::span<uint8_t> block);
// The view a header block holds: none without the tag, or where a value is not a finite number or
// the zoom not a positive one (a damaged file).
SavedView ReadSavedView(std::span<const uint8_t> block);

// The view as the window thread last left it, for a save on any thread (the clock's automatic save
// runs on the simulation thread). Its own small lock, a leaf: nothing is taken while it is held.
class ViewToSave {
 public:
  void Set(const SavedView& view) {
    std::lock_guard<std::mutex> hold(mutex_);
    view_ = view;
  }
  SavedView Get() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return view_;
  }

 private:
  mutable std::mutex mutex_;
  SavedView view_;
};
