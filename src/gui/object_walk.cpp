#include "gui/object_walk.h"

#include <utility>
#include <vector>

#include "gui/gui_object.h"

namespace {

struct Walks {
  int depth = 0;
  std::vector<std::unique_ptr<Cobjects>> retired;
};

Walks& ThisThreadsWalks() {
  thread_local Walks walks;
  return walks;
}

}  // namespace

ObjectWalk::ObjectWalk() { ++ThisThreadsWalks().depth; }

ObjectWalk::~ObjectWalk() {
  Walks& walks = ThisThreadsWalks();
  if (--walks.depth > 0) return;
  // An object's destructor may retire others in turn: freed until none is left.
  while (!walks.retired.empty()) std::exchange(walks.retired, {}).clear();
}

void ObjectWalk::Retire(std::unique_ptr<Cobjects> object) {
  Walks& walks = ThisThreadsWalks();
  if (walks.depth > 0) walks.retired.push_back(std::move(object));
  // Otherwise it goes here and now, as the unique pointer ends.
}
