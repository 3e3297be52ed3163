#pragma once
// Where the data checks of a load write their lines: the session log (which writes only while
// logging is on), or a collector that a test puts in its place.
#include <cstdarg>
#include <string>
#include <vector>

class CWorld;

class SetupLog {
 public:
  virtual ~SetupLog() = default;
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

 protected:
  virtual void Write(const char* format, va_list values) = 0;
};

// A world's set-up log: each line goes to the session log through the world's port.
class SessionSetupLog : public SetupLog {
 public:
  explicit SessionSetupLog(const CWorld& world) : world_(world) {}

 protected:
  void Write(const char* format, va_list values) override;

 private:
  const CWorld& world_;
};

// Keeps every line it is given, formatted.
class CollectingSetupLog : public SetupLog {
 public:
  std::vector<std::string> lines;

 protected:
  void Write(const char* format, va_list values) override;
};
