// What the game asked of the sound and force-feedback devices, in order,
// whatever the sound setting: a record for tests, which switch it on. The
// program leaves it off, so its per-step sound calls allocate nothing.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tarnell {

struct DeviceCall {
  std::string what;  // the procedure's name, such as "PlaySound"
  int32_t a = 0, b = 0, c = 0;
  bool operator==(const DeviceCall&) const = default;
};

// For readable test failures.
inline std::ostream& operator<<(std::ostream& os, const DeviceCall& c) {
  return os << c.what << "(" << c.a << ", " << c.b << ", " << c.c << ")";
}

std::vector<DeviceCall>& DeviceCalls();
void RecordDeviceCalls(bool on);
void RecordDeviceCall(const char* what, int32_t a = 0, int32_t b = 0, int32_t c = 0);

}  // namespace tarnell
