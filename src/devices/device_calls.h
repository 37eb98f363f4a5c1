// What the game asked of the sound and force-feedback devices, in order.
// Until the devices themselves are in, this record is all they keep, and
// tests read it to see which sounds and effects a procedure asked for.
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
void RecordDeviceCall(const std::string& what, int32_t a = 0, int32_t b = 0, int32_t c = 0);

}  // namespace tarnell
