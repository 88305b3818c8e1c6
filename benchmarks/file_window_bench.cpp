// The coffee file window over a folder of 10,000 recipe files: listing by number
// (each activation), sorting by name and back, and one save of a recipe from the
// editor followed by opening it again from the selector's Existing Recipes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "benchmarks/recipe_folder.h"
#include "editors/coffee/new_recipe.h"
#include "files/file_window.h"
#include "shell/coffee_only_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

constexpr int kFiles = 10000;

// One program with its Kestrum folder full of recipes, made once.
test::Driver& program() {
  static std::unique_ptr<test::Driver> drv = [] {
    auto d = std::make_unique<test::Driver>();
    modPellicor().Units = kUnitsEnglish;
    d->start<FrmCoffeeOnlySelector>();
    bench::fillRecipeFolder(d->host().programFolder() / "Kestrum", kFiles);
    d->click("frmCoffeeOnlySelector", "cmdExist");
    return d;
  }();
  return *drv;
}

void BM_ListByNumber(benchmark::State& state) {
  test::Driver& drv = program();
  for (auto _ : state) {
    drv.run([] { frmFile().Form_Activate(); });
    benchmark::DoNotOptimize(frmFile().List1.ListCount());
  }
  state.counters["files"] = frmFile().List1.ListCount();
}
BENCHMARK(BM_ListByNumber)->Unit(benchmark::kMillisecond);

void BM_SortByNameAndBack(benchmark::State& state) {
  test::Driver& drv = program();
  drv.run([] { frmFile().Form_Activate(); });
  for (auto _ : state) {
    drv.click("frmFile", "cmdSort");  // to name order
    drv.click("frmFile", "cmdSort");  // back to number order
  }
  state.counters["files"] = frmFile().List1.ListCount();
}
BENCHMARK(BM_SortByNameAndBack)->Unit(benchmark::kMillisecond);

void BM_SaveThenReload(benchmark::State& state) {
  test::Driver& drv = program();
  drv.click("frmCoffeeOnlySelector", "cmdNew");
  drv.run([] {
    frmNewRecipe().txtNum.setText("998");
    frmNewRecipe().txtName.setText("BENCH BLEND");
  });
  const std::filesystem::path saved = drv.host().programFolder() / "Kestrum" / "998 BENCH BLEND.txt";
  for (auto _ : state) {
    drv.run([] { frmNewRecipe().cmdSave_Click(); });
    if (std::filesystem::exists(saved))
      drv.expectBox("This Recipe Already Exists. Would you like to overwrite this recipe?", kFileWindowTitle,
                    MsgButtons::YesNo, vbYes);
    drv.click("frmFile", "cmdSave");
    drv.click("frmCoffeeOnlySelector", "cmdExist");
    int index = 0;
    const auto& items = frmFile().List1.items();
    while (index < static_cast<int>(items.size()) && items[static_cast<std::size_t>(index)] != "998 BENCH BLEND") ++index;
    drv.dblClickItem("frmFile", "List1", index);
    benchmark::DoNotOptimize(frmNewRecipe().txtName.Text());
  }
}
BENCHMARK(BM_SaveThenReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
