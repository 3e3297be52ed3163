/*
 * Runs a screen's life: joining the list, hanging its root under a parent, refreshing the tree,
 * opening as a popup and being torn down. Open attaches the root and refreshes state only when the
 * parent changes, but refreshes content on each accepted call. OpenPopup leaves placing the root
 * to the host and then runs both refreshes. Object walks are held around this work because
 * handlers may replace objects that callers further up still use.
 */
#include "gui/screen.h"

#include <algorithm>

#include "gui/object_walk.h"
#include "gui/screen_list.h"
#include "platform/debug_trace.h"

CHap::CHap() : CHap(Screens()) {}

CHap::CHap(ScreenList& list, std::string screenName) : list_(&list) {
  name = std::move(screenName);
  list_->Link(*this);
}

CHap::~CHap() {
  list_->Unlink(*this);
  FreeItems();
  if (root) {
    // The parent's child list must drop the root before it is deleted, or it would keep a dangling
    // pointer.
    root->Unlink();
    root->runtimeFlags &= ~runtime_flags::kScreenRoot;
    delete root;
  }
}

void CHap::SetRoot(Cobjects* object) {
  root = object;
  if (object) object->runtimeFlags |= runtime_flags::kScreenRoot;
}

void CHap::Open(const BindingValue& param, Cobjects* parent) {
  // A screen whose refresh opens it again (a display case naming its own page) would do so without
  // end.
  if (opening_) {
    DebugTrace("screen \"%s\" opened again while it opens: left as it is\n", name.c_str());
    return;
  }
  opening_ = true;
  // Held for the whole call, so objects that Attach retires outlive the refreshes below.
  const ObjectWalk walk;
  if (!KeepsOpenParam(param)) openParam = param;
  hapFlags &= ~hap_flags::kOpening;
  // A null parent counts as a change, so the default parent is looked up again in Attach.
  if (parent == nullptr || root == nullptr || root->parent != parent) {
    hapFlags |= hap_flags::kOpening;
    ++list_->openNesting;
    Attach(parent);
    RefreshState();
  }
  RefreshContent();
  // The flag shows that the count was raised above, which keeps the two in balance; it was cleared
  // at the start so an old one cannot count.
  if (hapFlags & hap_flags::kOpening) {
    --list_->openNesting;
    hapFlags &= ~hap_flags::kOpening;
  }
  opening_ = false;
}

void CHap::Attach(Cobjects* parent) {
  Cobjects* target = parent != nullptr ? parent : defaultParent;
  // Under an object of its own tree the root would hang under itself.
  for (const Cobjects* above = target; root != nullptr && above != nullptr; above = above->parent) {
    if (above == root) {
      DebugTrace("screen \"%s\" not opened inside its own tree\n", name.c_str());
      return;
    }
  }
  currentParent = target;
  if (target == nullptr) return;
  // A screen replaces whatever hung under its parent object but the object's own parts (a list
  // box's scroll bar, which it keeps using); what hung there belongs to its screen. The objects
  // replaced live on while a walk may hold them.
  for (Cobjects* child = target->FirstChild(); child != nullptr;) {
    // Read before Unlink, which takes the child out of the list and its links with it.
    Cobjects* const next = child->NextSibling();
    if (!target->IsClonedPart(child)) {
      child->Unlink();
      // A root belongs to its own screen, which can attach it again, so it is only unlinked; other
      // objects have no owner left and are retired.
      if ((child->runtimeFlags & runtime_flags::kScreenRoot) == 0) ObjectWalk::Retire(std::unique_ptr<Cobjects>(child));
    }
    child = next;
  }
  if (root) target->AddChild(root);
  target->Invalidate();
}

void CHap::RefreshState() {
  if (root) RefreshStateTree(*this, *root);
}

void CHap::RefreshContent() {
  if (root) RefreshContentTree(*this, *root);
}

void CHap::OpenPopup(const BindingValue& param, const CLList* popupItems, int x, int y) {
  if (!KeepsOpenParam(param)) openParam = param;
  if (popupItems == nullptr) {
    FreeItems();
  } else if (popupItems != items.get()) {
    if (!items) items = std::make_unique<CLList>();
    for (const CLListItem* item = popupItems->first; item; item = item->next) {
      const auto& entry = static_cast<const CLListEntry&>(*item);
      items->AddTail(new CLListEntry(entry.payload, entry.key));
    }
  }
  ScreenHost* host = list_->host;
  const bool menu = (hapFlags & hap_flags::kPopupMenu) != 0;
  if (menu && host) {
    if (x < 0) x = host->PointerX();
    if (y < 0) y = host->PointerY();
  }
  // Keeps the position before the edge correction but after the pointer was filled in.
  requestedX = x;
  requestedY = y;
  if (host && root) {
    // On a 1024 wide screen a root 300 wide asked for at 900 moves to 724. Only the right and
    // bottom are corrected, so a root wider than the screen gets a negative x.
    x = std::min(x, host->ScreenWidth() - GetRootWidth());
    y = std::min(y, host->ScreenHeight() - (root->rect[3] - root->rect[1]));
  }
  popupX = x;
  popupY = y;
  if (host && root) host->OpenPopup(*root, x, y, menu ? 0x80 : 0);
  RefreshState();
  RefreshContent();
}

void CHap::Close(int arg) {
  if (list_->host && root) list_->host->ClosePopup(*root, arg != 0);
  OnNotify(hap_notice::kClosed, 0);
}

void CHap::HandleMessage(uint32_t, uint32_t, int32_t, int, uint32_t, int, int, Cobjects*, int) {}

void CHap::ResolveDefaultParent() {
  // The names stay: a saved screen writes them back.
  CHap* holder = FindHap(*list_, defaultParHap);
  // Cleared first, so a missing screen, root or object name leaves no stale parent.
  defaultParent = nullptr;
  if (holder && holder->root && !defaultParOb.empty())
    defaultParent = holder->root->FindByName(defaultParOb, kUnlimitedDepth);
  currentParent = defaultParent;
}

void CHap::RequestRefresh() {
  if (list_->Translating() && root) TranslateTooltips();
  if (!name.empty() && root == nullptr) {
    hapFlags |= hap_flags::kRefreshPending;
    return;
  }
  OnRefreshRequest();
  // Set after the hook, so the mark stands even if the hook ran a refresh that cleared it.
  hapFlags |= hap_flags::kRefreshPending;
}

void CHap::FreeItems() {
  if (items) CLListItem::FreeAll(*items);
}

void RefreshStateTree(CHap& screen, Cobjects& object) {
  const ObjectWalk walk;
  screen.RefreshObjectState(&object);
  // Goes on into other screens' trees, each object refreshed by its own screen; an object without
  // one uses the screen passed down.
  for (Cobjects* child = object.LastChild(); child; child = child->PreviousSibling())
    RefreshStateTree(child->Owner() ? *child->Owner() : screen, *child);
  screen.hapFlags &= ~hap_flags::kRefreshPending;
}

void RefreshContentTree(CHap& screen, Cobjects& object) {
  const ObjectWalk walk;
  screen.RefreshObjectContent(&object);
  // The hidden object itself has been refreshed by now; only its children are skipped.
  if (object.state & object_state::kHidden) return;
  for (Cobjects* child = object.LastChild(); child; child = child->PreviousSibling())
    if (child->Owner() == &screen) RefreshContentTree(screen, *child);
}
