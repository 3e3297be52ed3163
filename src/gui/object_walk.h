#pragma once
// Objects taken out of the tree while a draw, a refresh or a screen's opening walks it stay alive
// until the outermost walk ends. Walks call out on their way (a display case opens a menu page into
// the object it refreshes, a row's screen opens as the row is first drawn, a click runs its action),
// and a screen that opens replaces what hung under its parent object: objects that the walks above
// may still hold. Window thread only; each thread has walks of its own.
#include <memory>

class Cobjects;

class ObjectWalk {
 public:
  ObjectWalk();
  // The outermost walk frees the objects retired while it ran.
  ~ObjectWalk();
  ObjectWalk(const ObjectWalk&) = delete;
  ObjectWalk& operator=(const ObjectWalk&) = delete;

  // Frees the object (already out of the tree) now when no walk runs, else when the outermost ends.
  static void Retire(std::unique_ptr<Cobjects> object);
};
