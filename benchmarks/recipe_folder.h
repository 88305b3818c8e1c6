#pragma once
// A long-used recipe folder for the benchmarks: `count` copies of one coffee
// recipe file, their numbers repeating under different names (998 stays free).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/number.h"
#include "staging/pellicor.h"
#include "staging/tag_constants_file.h"

namespace qv::bench {

inline void fillRecipeFolder(const std::filesystem::path& folder, int count) {
  std::filesystem::create_directories(folder);
  PellicorModule m;
  m.TagCommand = kTagCommandRecipe;
  m.Units = kUnitsEnglish;
  m.LockLetter = " ";
  m.SmallOunces = 64;
  m.MediumOunces = 128;
  m.LargeOunces = 192;
  const std::filesystem::path first = folder / "000 TEMPLATE.txt";
  FileTable t;
  t.open(1, first.string(), OpenMode::Output);
  printTagConstantsFile(t, m, kCoffeeTagFile);
  t.close(1);
  std::ostringstream bytes;
  bytes << std::ifstream(first, std::ios::binary).rdbuf();
  std::filesystem::remove(first);
  for (int i = 0; i < count; ++i) {
    const std::string name = Format(1 + i % 997, "000") + " RECIPE " + std::to_string(count - i) + ".txt";
    std::ofstream(folder / name, std::ios::binary) << bytes.str();
  }
}

}  // namespace qv::bench
