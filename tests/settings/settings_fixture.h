#pragma once
// The settings window opened the way the user opens it, from the two-batch coffee
// selector, and the settings file it saves.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "settings/additional_settings.h"
#include "shell/coffee_two_batch_selector.h"
#include "support/driver.h"

namespace qv::settingstest {

inline constexpr const char* kWindow = "frmAdditionalSettings";

// Opens the selector and presses the settings button.
inline void openSettings(test::Driver& drv) {
  if (!drv.loaded("frmCoffeeTwoBatchSelector") || !drv.formVisible("frmCoffeeTwoBatchSelector"))
    drv.start<FrmCoffeeTwoBatchSelector>();
  drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
}

inline std::filesystem::path settingsFile(test::Driver& drv) {
  return drv.host().programFolder() / "AdditionalSettings" / "SpecialConstants.txt";
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Lines of a CR LF file, without their line ends; a missing last line end shows as
// a last line that does not end in one.
inline std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

inline std::string value(const std::string& line) { return line.size() > 59 ? line.substr(59) : ""; }

}  // namespace qv::settingstest
